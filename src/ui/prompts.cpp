// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>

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

// A box closes on a fresh key press only: an Enter still held from the answer box would close
// it before the learner has read it.
class IgnoreAutoRepeat : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        return static_cast<QKeyEvent*>(event)->isAutoRepeat();
    }
};

// QMessageBox sizes itself to its text, so a short text such as "Enter" leaves no room for the
// title in the window manager's frame. A spacer as wide as the title and the frame's buttons
// keeps the title readable.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int kFrameButtons = 120;  // close button, icon and margins of a usual frame
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kFrameButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Where the desktop's buttons carry icons, Qt gives the buttons of every new box a new copy of
// the style's icon, read from its files and drawn into Qt's picture cache once more: the quiz
// opens a box after each wrong answer, so each try added copies. The boxes share one copy of
// each button's icon instead, kept until the application ends.
void shareButtonIcons(QMessageBox& box) {
    static QHash<int, QIcon>* shared = [] {
        auto* icons = new QHash<int, QIcon>;
        QObject::connect(qApp, &QObject::destroyed, [icons] { icons->clear(); });
        return icons;
    }();
    for (QAbstractButton* button : box.buttons()) {
        if (button->icon().isNull()) continue;
        const int which = box.standardButton(button);
        if (const auto it = shared->constFind(which); it != shared->cend())
            button->setIcon(*it);
        else
            shared->insert(which, button->icon());
    }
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
    shareButtonIcons(box);
    makeRoomForTitle(box);
    IgnoreAutoRepeat heldKeys;
    box.installEventFilter(&heldKeys);
    for (QWidget* child : box.findChildren<QWidget*>()) child->installEventFilter(&heldKeys);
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

// Messages quote data through core::quoted; a line that still runs longer (a quote that did
// not, a path as long as the system allows) is cut in its middle, keeping the words that end
// it, so that no box grows taller than the screen and hides its buttons.
constexpr qsizetype kLongestLine = 300;
constexpr qsizetype kKeptStart = 200;
constexpr qsizetype kKeptEnd = 60;

QString withLinesCut(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.size() <= kLongestLine) continue;
        qsizetype start = kKeptStart;
        if (line.at(start - 1).isHighSurrogate()) --start;
        qsizetype end = line.size() - kKeptEnd;
        if (line.at(end).isLowSurrogate()) ++end;
        line = line.left(start) + QChar(u'…') + line.mid(end);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

Answer message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
               const QString& title) {
    MessageRequest request{withLinesCut(text), buttons, icon, title.isEmpty() ? kAppTitle : title};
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
