#pragma once
// Small helpers for building windows from the layout's values: every control gets the layout's
// name as its objectName (tests and tools find it by that name) and its twips rectangle.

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

}  // namespace ui
