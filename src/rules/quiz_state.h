// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data a run shares between the windows: the start folder, the learner, the database and
// its tables. No widgets, and nothing of the try itself, which is rules::TryModel.

#include <QString>

#include "data/country_data.h"

namespace rules {

struct AppState : data::CountryData {
    QString startDir;
    QString userName;
    QString regionName;
    qint16 gradedTotal = 0;
    bool detailMapShown = false;
};

// The one instance of the run.
AppState& state();
// Tests start every case from a fresh state.
void resetState();

}  // namespace rules
