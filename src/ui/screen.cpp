#include "ui/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/twips.h"

namespace ui {
namespace {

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

}  // namespace ui
