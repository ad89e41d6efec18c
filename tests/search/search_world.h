#pragma once
// What the search window reads besides world.db: the region maps, the island inset, the
// detail pictures and markers.tsv. The shared test world carries none of them, so they are
// written into its directory here.

#include "support/test_world.h"

namespace search_testing {

// Writes small map and detail pictures and a marker layout with markersPerRegion rows per
// region (America's island countries on the inset).
void addMapFiles(testing_world::TestWorld& world, int markersPerRegion = 60);

}  // namespace search_testing
