// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {
namespace {

// Watches the key sequences that a focused widget asks to keep (ShortcutOverride). Leaving the
// event unaccepted hands the sequence to the shortcut map, and so to the menu item.
class MenuShortcutsFirst : public QObject {
  public:
    explicit MenuShortcutsFirst(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isMenuShortcut(QKeySequence(key->keyCombination()))) return false;
        event->ignore();
        return true;
    }

  private:
    bool isMenuShortcut(const QKeySequence& sequence) const {
        const auto actions = window_->findChildren<QAction*>();
        for (const QAction* action : actions) {
            if (action->isEnabled() && action->shortcut() == sequence) return true;
        }
        return false;
    }

    QWidget* window_;
};

}  // namespace

void giveMenuShortcutsPriority(QWidget* window) {
    new MenuShortcutsFirst(window);
}

}  // namespace ui
