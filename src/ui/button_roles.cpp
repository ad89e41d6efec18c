// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/button_roles.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace ui {

ButtonRoles::ButtonRoles(QWidget* window) : QObject(window), window_(window) {
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter =
            new QShortcut(QKeySequence(key), window, nullptr, nullptr, Qt::WindowShortcut);
        enter->setAutoRepeat(false);
        connect(enter, &QShortcut::activated, this, [this] { press(enterTarget()); });
    }
    auto* escape =
        new QShortcut(QKeySequence(Qt::Key_Escape), window, nullptr, nullptr, Qt::WindowShortcut);
    escape->setAutoRepeat(false);
    connect(escape, &QShortcut::activated, this, [this] { press(cancel_); });
}

void ButtonRoles::setDefault(QPushButton* button) {
    if (default_) default_->setDefault(false);
    default_ = button;
    if (button) {
        button->setAutoDefault(false);
        button->setDefault(true);  // only the look: the shortcut above does the pressing
    }
}

void ButtonRoles::setCancel(QPushButton* button) {
    cancel_ = button;
}

QPushButton* ButtonRoles::enterTarget() const {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // A button whose panel was hidden under it keeps the focus: Enter then belongs to the
    // default button of the panel now in front, not to the hidden one.
    if (focused && focused->window() == window_->window() && focused->isVisible()) return focused;
    return default_;
}

// The button may be null, either because no role was set or because the QPointer cleared itself
// when the button was destroyed.
void ButtonRoles::press(QPushButton* button) {
    // A hidden or disabled default button does nothing, as a learner would expect.
    if (button && button->isVisibleTo(window_) && button->isVisible() && button->isEnabled())
        button->click();
}

}  // namespace ui
