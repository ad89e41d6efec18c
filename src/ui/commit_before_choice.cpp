// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commit_before_choice.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QObject>
#include <QWidget>

namespace ui {
namespace {

// Commits the input method's pending text when the watched list gets a press or wheel step, then
// lets the event through so the list still handles it.
class CommitBeforeChoice : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            // Qt sends the second press of a double click as this type, not as MouseButtonPress.
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                QGuiApplication::inputMethod()->commit();
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

void commitBeforeChoice(QWidget* list) {
    list->installEventFilter(new CommitBeforeChoice(list));
}

}  // namespace ui
