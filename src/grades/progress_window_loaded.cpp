// SPDX-License-Identifier: GPL-3.0-or-later
// 成績の推移 in the game module: the progress module is loaded from the game module's own
// folder at the window's first making, so that Qt Charts is loaded only then.

#include <dlfcn.h>

#include <QFileInfo>

#include "grades/progress_window_factory.h"

#ifndef TERRAVIA_PROGRESS_MODULE
#error "TERRAVIA_PROGRESS_MODULE names the progress module's file"
#endif

namespace grades {

namespace {

// The folder of the file this code was loaded from: the game module's.
QString gameModuleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&gameModuleFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

}  // namespace

ProgressWindow* makeProgressWindow() {
    // Kept once found; a failed load is tried again at the next opening.
    static MakeProgressWindow make = nullptr;
    if (!make)
        make =
            loadProgressModule(gameModuleFolder() + QStringLiteral("/" TERRAVIA_PROGRESS_MODULE));
    return make();
}

}  // namespace grades
