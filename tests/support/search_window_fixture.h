// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search window and its detail window as the main window's Load makes them, for the tests
// of the search window.

#include <QString>
#include <functional>
#include <memory>

#include "search/frm_data.h"
#include "search/frm_kensaku.h"

// Points the quiz state at `startDir`, opens its database, loads both windows and shows the
// search window; false when it did not become the active window. tryActive tells the window
// whether a try runs (none when not given).
bool openSearchWindow(const QString& startDir, std::unique_ptr<search::frmData>& details,
                      std::unique_ptr<search::frmKensaku>& window,
                      std::function<bool()> tryActive = {});
