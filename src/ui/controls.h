// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers for building windows from the layout's values: every control gets the layout's
// name as its objectName (tests and tools find it by that name) and its twips rectangle.

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "ui/twips.h"

namespace ui {

template <class W>
W* named(W* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

template <class W>
W* laidOut(W* control, const char* name, int left, int top, int width, int height) {
    named(control, name);
    place(control, left, top, width, height);
    return control;
}

// Sets a widget's own background colour. Children that have one of their own keep it: a
// palette colour set here is inherited only by children that never set theirs.
inline void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A panel that keeps the platform's grey whatever colour the window behind it takes.
inline void keepOwnBackground(QWidget* panel) {
    setBackground(panel, QApplication::palette().color(QPalette::Window));
}

}  // namespace ui
