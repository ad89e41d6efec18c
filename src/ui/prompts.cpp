// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <map>
#include <memory>
#include <optional>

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
int roomForTitle(const QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int kFrameButtons = 120;  // close button, icon and margins of a usual frame
    return QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kFrameButtons;
}

// One message box per parent window, made once and shown again for every message: the quiz
// shows one after each wrong answer, and a new QMessageBox each time cost its widgets, their
// layout and style, and memory that grew with every box. Qt 6.4 still makes the window
// system's window anew at each showing, since a dialog that closes lets go of it. A box asked
// for while that one is open (a message from within a message) is a box of its own, once.
class ReusedBox {
  public:
    explicit ReusedBox(QWidget* parent) : box(new QMessageBox(parent)) {
        box->setObjectName(QStringLiteral("messageBox"));
        box->installEventFilter(&heldKeys_);
    }
    // A box of no parent outlives the application only when the program ends without it.
    ~ReusedBox() {
        if (QCoreApplication::instance()) delete box;
    }

    // Sets the box to the request; buttons are made again only when their kind changes.
    void prepare(const MessageRequest& request) {
        if (box->icon() != qtIcon(request.icon)) box->setIcon(qtIcon(request.icon));
        box->setWindowTitle(request.title);
        box->setText(request.text);
        if (!buttons_ || *buttons_ != request.buttons) {
            setButtons(request.buttons);
            buttons_ = request.buttons;
        }
        makeRoomForTitle();
        // As a new box would: placed over its parent, wherever the last one was moved, and the
        // focus on the default button, wherever the learner moved it last time (Enter after
        // 終了 must be はい, even after an いいえ chosen with Tab).
        box->setAttribute(Qt::WA_Moved, false);
        if (QPushButton* chosen = box->defaultButton()) chosen->setFocus();
    }

    QPointer<QMessageBox> box;

  private:
    // The escape button is also what closing the box from its frame chooses.
    void setButtons(Buttons buttons) {
        switch (buttons) {
            case Buttons::Ok:
                box->setStandardButtons(QMessageBox::Ok);
                box->setDefaultButton(QMessageBox::Ok);
                box->setEscapeButton(QMessageBox::Ok);
                break;
            case Buttons::OkCancel:
                box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                box->setDefaultButton(QMessageBox::Ok);
                box->setEscapeButton(QMessageBox::Cancel);
                break;
            case Buttons::YesNo:
                box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                box->setDefaultButton(QMessageBox::Yes);
                box->setEscapeButton(QMessageBox::No);
                break;
        }
        for (QWidget* child : box->findChildren<QWidget*>()) child->installEventFilter(&heldKeys_);
    }

    // QMessageBox lays itself out anew when its icon changes, dropping the spacer with the old
    // layout; the spacer is then added to the new one.
    void makeRoomForTitle() {
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        if (!grid) return;
        if (grid != titleRoomLayout_) {
            titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
            grid->addItem(titleRoom_, grid->rowCount(), 0, 1, grid->columnCount());
            titleRoomLayout_ = grid;
        }
        titleRoom_->changeSize(roomForTitle(*box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        grid->invalidate();
    }

    IgnoreAutoRepeat heldKeys_;
    QSpacerItem* titleRoom_ = nullptr;  // owned by titleRoomLayout_
    QPointer<QGridLayout> titleRoomLayout_;
    std::optional<Buttons> buttons_;
};

// The boxes of the parents that have asked so far; a parent's box goes with the parent.
std::unique_ptr<ReusedBox>& boxFor(QWidget* parent) {
    static std::map<QWidget*, std::unique_ptr<ReusedBox>> boxes;
    std::unique_ptr<ReusedBox>& kept = boxes[parent];
    if (kept && !kept->box) kept.reset();  // the parent at this address was deleted with it
    return kept;
}

Answer answerOf(int button) {
    switch (button) {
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

Answer showQtBox(QWidget* parent, const MessageRequest& request) {
    std::unique_ptr<ReusedBox>& kept = boxFor(parent);
    std::unique_ptr<ReusedBox> once;
    ReusedBox* reused = nullptr;
    if (!kept) kept = std::make_unique<ReusedBox>(parent);
    if (kept->box->isVisible()) {
        once = std::make_unique<ReusedBox>(parent);
        reused = once.get();
    } else {
        reused = kept.get();
    }
    reused->prepare(request);
    return answerOf(reused->box->exec());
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
