// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's control as a test reaches it: by its object name, as the black-box tests find
// controls by their accessible names. The windows keep their widgets private.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace testing_world {

// A control the window or panel must have; a missing one stops the test with its name.
template <class T>
T* control(const QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("%s has no control named %s", qPrintable(parent->objectName()), name);
    return found;
}

}  // namespace testing_world
