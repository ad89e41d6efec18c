// SPDX-License-Identifier: GPL-3.0-or-later
// The progress module's one entry: makes 成績の推移.

#include <string_view>

#include "grades/progress_window.h"
#include "grades/progress_window_factory.h"

// Exports a single unmangled C function that creates a parentless window for the caller to own;
// compile-time checks tie its name and type to what the loader resolves and casts.
extern "C" __attribute__((visibility("default"))) grades::ProgressWindow*
terravia_make_progress_window() {
    return new grades::ProgressWindow();
}

static_assert(std::string_view(grades::kMakeProgressWindowSymbol) ==
              "terravia_make_progress_window");
[[maybe_unused]] static constexpr grades::MakeProgressWindow kEntryHasTheFactoryType =
    &terravia_make_progress_window;
