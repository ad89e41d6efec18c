#include "ui/prompts.h"

#include <QDialog>
#include <QMessageBox>

namespace ui {
namespace {

MessageAnswerer& answerer() {
    static MessageAnswerer instance;
    return instance;
}

ModalActor& actor() {
    static ModalActor instance;
    return instance;
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

Answer showQtBox(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    parent);
    // The escape button is also what closing the box from its frame chooses.
    switch (request.buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

}  // namespace

Answer message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
               const QString& title) {
    MessageRequest request{text, buttons, icon, title.isEmpty() ? kAppTitle : title};
    if (answerer()) return answerer()(request);
    return showQtBox(parent, request);
}

void showModal(QDialog* window) {
    if (actor()) {
        window->show();
        actor()(window);
        if (window->isVisible()) window->hide();
        return;
    }
    window->setWindowModality(Qt::ApplicationModal);
    // QDialog's own loop ends when the window is hidden, which is how these windows close.
    window->exec();
}

void setMessageAnswerer(MessageAnswerer a) {
    answerer() = std::move(a);
}
void setModalActor(ModalActor a) {
    actor() = std::move(a);
}

}  // namespace ui
