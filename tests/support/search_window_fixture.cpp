// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/search_window_fixture.h"

#include <QtTest>

#include "data/country_data.h"
#include "rules/quiz_state.h"

// Brings up the search window on a given start directory. The order matters: the state gets its
// directory and database before the windows load, and the detail window is made first because the
// search window receives a plain pointer to it, so the caller must keep details alive as long as
// window.
bool openSearchWindow(const QString& startDir, std::unique_ptr<search::frmData>& details,
                      std::unique_ptr<search::frmKensaku>& window,
                      std::function<bool()> tryActive) {
    rules::AppState& s = rules::state();
    s.startDir = startDir;
    data::openDatabase(s, s.startDir);
    details = std::make_unique<search::frmData>(s);
    details->Form_Load();
    window = std::make_unique<search::frmKensaku>(s, details.get(), nullptr, std::move(tryActive));
    window->Form_Load();
    window->show();
    return QTest::qWaitForWindowActive(window.get());
}
