// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where 成績の推移 comes from. Its chart needs Qt Charts, which the game loads only when the
// window first opens: the window is built into a module of its own (the progress module),
// loaded beside the game module, whose one entry makes the window. The tests and benchmarks,
// which link everything into one program, make it directly.

#include <QString>

namespace grades {

class ProgressWindow;

// The progress module's entry, looked up by this name and called through this type.
inline constexpr char kMakeProgressWindowSymbol[] = "terravia_make_progress_window";
using MakeProgressWindow = ProgressWindow* (*)();

// A new progress window, from the progress module in the installed game. Throws a
// core::RuntimeError naming the module's file when it cannot be loaded.
ProgressWindow* makeProgressWindow();

// The entry of the progress module at modulePath, loaded (once) with every symbol resolved.
// Throws a core::RuntimeError naming the file when it cannot be loaded or has no entry.
MakeProgressWindow loadProgressModule(const QString& modulePath);

}  // namespace grades
