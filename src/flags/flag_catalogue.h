// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of flag pictures: per region, entry i is the flag of the country whose number
// within the region is i + 1. Entries are path literals after the start directory.

#include <QString>
#include <QStringList>

namespace flags {

// The entries of a region (Region 0..6); empty for any other number.
const QStringList& catalogue(int region);

// The literal of the country's flag, or an empty string when the number lies outside the
// region's catalogue.
QString flagLiteral(int region, int countryNumber);

}  // namespace flags
