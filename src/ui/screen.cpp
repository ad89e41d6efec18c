// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/twips.h"

namespace ui {
namespace {

// Turns the primary screen's size into twips, and twips positions into window moves. Each size,
// centring or placement reads the screen rectangle afresh, with 1024×768 at the origin standing in
// when there is no screen.
QRect screenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

int screenWidthTwips() {
    return toTwips(screenGeometry().width());
}
int screenHeightTwips() {
    return toTwips(screenGeometry().height());
}

// On a 1024-pixel-wide screen, 6000 twips give (15360 - 6000) / 2 = 4680; a window wider than the
// screen gets a negative left.
int centredLeftTwips(int widthTwips) {
    return (screenWidthTwips() - widthTwips) / 2;
}

void placeWindow(QWidget* window, int leftTwips, int topTwips) {
    window->move(screenGeometry().left() + tw(leftTwips), screenGeometry().top() + tw(topTwips));
}

int windowWidthTwips(const QWidget* window) {
    const int frame = window->frameGeometry().width();
    return toTwips(frame > 0 ? frame : window->width());
}

void showNow(QWidget* window) {
    window->show();
    window->raise();
    const auto exposed = [window] {
        return window->windowHandle() && window->windowHandle()->isExposed();
    };
    if (!exposed()) {
        // A new window is mapped asynchronously; until it is exposed a repaint reaches nothing.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (exposed()) loop.quit();
        });
        poll.start(5);
        // With the loop as context object, a pending timeout is dropped when exposure ends the
        // wait first.
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        // User input stays queued, so no click runs a handler while the caller waits.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    window->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ui
