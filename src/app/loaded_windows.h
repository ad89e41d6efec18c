// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows loaded in this run, in the order they were loaded, so that the shutdown can
// unload every one but the main window.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace app {

class LoadedWindows {
  public:
    void add(QWidget* window);
    void remove(QWidget* window);
    // Unloads (closes and destroys) every loaded window except keep, first loaded first.
    void unloadAllBut(QWidget* keep);

  private:
    QList<QPointer<QWidget>> windows_;
};

LoadedWindows& loadedWindows();

}  // namespace app
