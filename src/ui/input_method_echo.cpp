// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_method_echo.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QWidget>

namespace ui {

InputMethodEchoFilter::InputMethodEchoFilter(QObject* parent) : QObject(parent) {}

void InputMethodEchoFilter::watch(QWidget* box) {
    box->installEventFilter(this);
}

bool InputMethodEchoFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::InputMethod: {
            const auto* input = static_cast<const QInputMethodEvent*>(event);
            const bool plainCommit =
                input->preeditString().isEmpty() && input->replacementLength() == 0;
            if (!expectedEcho_.isEmpty() && plainCommit && input->commitString() == expectedEcho_) {
                expectedEcho_.clear();
                return true;
            }
            // Something else was typed: the echo is not coming.
            if (!input->preeditString().isEmpty() || !input->commitString().isEmpty())
                expectedEcho_.clear();
            if (plainCommit && !input->commitString().isEmpty() && !composing_.isEmpty()) {
                justCommitted_ = input->commitString();
                committedIn_ = watched;
            } else {
                justCommitted_.clear();
            }
            composing_ = input->preeditString();
            break;
        }
        // Qt commits the uncommitted text and then tells the box that the focus leaves, with
        // nothing in between. After a commit by the input method itself (Enter) ibus sends an
        // empty update first; where an input method does not, the filter only awaits an echo
        // that never comes, until the next thing typed.
        case QEvent::FocusAboutToChange:
        case QEvent::FocusOut:
            if (watched == committedIn_ && !justCommitted_.isEmpty())
                expectedEcho_ = justCommitted_;
            justCommitted_.clear();
            composing_.clear();
            break;
        case QEvent::KeyPress:
            expectedEcho_.clear();
            justCommitted_.clear();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace ui
