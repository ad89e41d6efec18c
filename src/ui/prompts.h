// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one seam through which the program waits on the learner: message boxes and modal
// windows. Tests install an answerer that records each request and decides the outcome without
// blocking; without one, real Qt message boxes and modal event loops are used.

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

inline const QString kAppTitle = QStringLiteral("テラヴィア");

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Exclamation, Question, Information, Critical };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title;  // already resolved: the application title when none was given
};

// Shows a message box; an empty title means the application title.
Answer message(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok,
               Icon icon = Icon::None, const QString& title = QString());

// Shows a window modally and returns once it is hidden again.
void showModal(QDialog* window);

// Test hooks. The message answerer decides each box; the modal actor acts inside the window
// (for example clicks its OK button) and the seam hides it afterwards if it is still shown.
using MessageAnswerer = std::function<Answer(const MessageRequest&)>;
using ModalActor = std::function<void(QDialog*)>;
void setMessageAnswerer(MessageAnswerer answerer);
void setModalActor(ModalActor actor);

}  // namespace ui
