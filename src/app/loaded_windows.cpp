// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/loaded_windows.h"

namespace app {

void LoadedWindows::add(QWidget* window) {
    if (!windows_.contains(window)) windows_.append(window);
}

void LoadedWindows::remove(QWidget* window) {
    windows_.removeAll(window);
}

void LoadedWindows::unloadAll() {
    // Destroying a window may destroy others with it; the guarded pointers notice.
    const QList<QPointer<QWidget>> windows = windows_;
    windows_.clear();
    for (const QPointer<QWidget>& w : windows) {
        if (!w) continue;
        w->hide();
        delete w.data();
    }
}

}  // namespace app
