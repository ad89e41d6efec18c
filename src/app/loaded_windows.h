// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows that start-up loads beside the main window, in the order they were loaded, so
// that the shutdown can unload them. The main window owns the list.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace app {

class LoadedWindows {
  public:
    void add(QWidget* window);
    void remove(QWidget* window);
    // Unloads (closes and destroys) every loaded window, first loaded first.
    void unloadAll();

  private:
    QList<QPointer<QWidget>> windows_;
};

}  // namespace app
