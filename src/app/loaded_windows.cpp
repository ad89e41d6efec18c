#include "app/loaded_windows.h"

namespace app {

void LoadedWindows::add(QWidget* window) {
    if (!windows_.contains(window)) windows_.append(window);
}

void LoadedWindows::remove(QWidget* window) {
    windows_.removeAll(window);
}

int LoadedWindows::count() const {
    int n = 0;
    for (const auto& w : windows_) n += w ? 1 : 0;
    return n;
}

void LoadedWindows::unloadAllBut(QWidget* keep) {
    windows_.removeAll(nullptr);
    while (windows_.size() > 1 || (windows_.size() == 1 && windows_.first() != keep)) {
        QPointer<QWidget> first;
        for (const auto& w : windows_) {
            if (w && w != keep) {
                first = w;
                break;
            }
        }
        if (!first) break;
        windows_.removeAll(first);
        first->hide();
        delete first.data();
        windows_.removeAll(nullptr);
    }
}

LoadedWindows& loadedWindows() {
    static LoadedWindows instance;
    return instance;
}

}  // namespace app
