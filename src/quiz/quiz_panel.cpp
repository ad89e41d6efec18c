// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiz_panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/commit_before_choice.h"
#include "ui/controls.h"
#include "ui/fitting_label.h"
#include "ui/fonts.h"
#include "ui/input_method_echo.h"
#include "ui/pictures.h"
#include "ui/shape.h"
#include "ui/wrap_button.h"

namespace quiz {
namespace {

QLineEdit* countBox(QWidget* parent, const char* name, int left, int top, const QString& label) {
    auto* box = ui::laidOut(new QLineEdit(parent), name, left, top, 420, 390);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(ui::layoutFont(ui::kPGothic, 11, true));
    box->setAccessibleName(label);
    return box;
}

QToolButton* retryPicture(QWidget* parent, const char* name, const QString& resource,
                          const QString& tooltip, int left, int top) {
    auto* picture = ui::laidOut(new QToolButton(parent), name, left, top, 1155, 480);
    picture->setAutoRaise(true);
    picture->setFocusPolicy(Qt::NoFocus);
    picture->setIcon(QIcon(resource));
    picture->setIconSize(picture->size());
    picture->setToolTip(tooltip);
    picture->setAccessibleName(tooltip);
    return picture;
}

}  // namespace

// The retry pictures, 次の地域へ and 出題形式＆エリア変更 are laid out here in the panel's
// own coordinates so that the whole row stays inside the window, at the place the layout
// shows them in the window.
QuizPanel::QuizPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    ui::place(this, 6000, 330, kWidth, kHeight);
    const QFont bold12 = ui::layoutFont(ui::kPGothic, 12, true);

    shpYukisaki = ui::laidOut(new ui::Shape(ui::Shape::Kind::Oval, QColor(0xFF, 0xFF, 0x00), this),
                              "shpYukisaki", 420, 105, 855, 495);
    lblLabels1 =
        ui::laidOut(new QLabel(QStringLiteral("行　先"), this), "lblLabels(1)", 420, 105, 855, 495);
    lblLabels1->setAlignment(Qt::AlignCenter);
    lblLabels1->setFont(bold12);
    lblLabels1->setAttribute(Qt::WA_TranslucentBackground);
    // As wide as the panel allows: the longest official names are drawn smaller to fit.
    Label3 = ui::laidOut(new ui::FittingLabel(this), "Label3", 1695, 195, kWidth - 1695 - 90, 420);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label3->setFont(ui::layoutFont(ui::kPGothic, 14.25, true));
    txtFields0 = ui::named(new QLineEdit(this), "txtFields(0)");
    txtFields1 = ui::named(new QLineEdit(this), "txtFields(1)");
    txtFields0->hide();
    txtFields1->hide();

    picFlag = ui::laidOut(new QLabel(this), "picFlag", 2325, 885, 1530, 1050);
    picFlag->setToolTip(QStringLiteral("行き先国の国旗です"));
    picFlag->setFrameShape(QFrame::Panel);
    picFlag->setFrameShadow(QFrame::Sunken);
    picFlag->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picFlag->setAutoFillBackground(true);

    // The caption reads from top to bottom, one character a line. No tooltip: only this
    // button shows the country's data, a click on the map does not.
    cmdData = ui::laidOut(new QPushButton(this), "cmdData", 5895, 630, 330, 1815);
    const QString dataCaption = QStringLiteral("この国のデ｜タ表示");
    cmdData->setText(
        QString(dataCaption).split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('\n')));
    cmdData->setAccessibleName(dataCaption);
    cmdData->setFont(ui::layoutFont(ui::kPGothic, 9));

    PicMimi = ui::laidOut(new QFrame(this), "PicMimi", 1800, 2745, 2760, 540);
    PicMimi->setFrameShape(QFrame::NoFrame);
    PicMimi->setAutoFillBackground(true);
    Label2 = ui::laidOut(new QLabel(QStringLiteral("あと"), this), "Label2", 1890, 2865, 345, 225);
    Label2->setFont(ui::layoutFont(ui::kPGothic, 9, true));
    txtKaisuu = countBox(this, "txtKaisuu", 2400, 2820, QStringLiteral("あと"));
    lblMatigai =
        ui::laidOut(new QLabel(QStringLiteral("間違い"), this), "lblMatigai", 3450, 2865, 555, 255);
    lblMatigai->setFont(ui::layoutFont(ui::kPGothic, 9, true));
    txtMatigai = countBox(this, "txtMatigai", 4050, 2805, QStringLiteral("間違い"));

    lblLabels2 = ui::laidOut(new QLabel(this), "lblLabels(2)", 360, 3600, 1500, 390);
    lblLabels2->setFont(bold12);
    lblLabels2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1 = ui::laidOut(new QLineEdit(this), "Text1", 1920, 3480, 2865, 630);
    Text1->setFont(bold12);
    // Qt has no hint for a katakana mode: the box accepts input-method text and the input
    // method keeps the mode the learner chose.
    Text1->setAttribute(Qt::WA_InputMethodEnabled);
    // A click on OK in the middle of a conversion must not leave its text in the emptied box.
    (new ui::InputMethodEchoFilter(this))->watch(Text1);
    lblLabels2->setBuddy(Text1);
    // 1425 twips wide rather than 1065, so that a chosen 首長国連邦 is seen whole.
    Combo1 = ui::laidOut(new QComboBox(this), "Combo1", 4800, 3480, 1425, 630);
    Combo1->setEditable(false);
    // Choosing a suffix leaves the focus in the answer box, so typing and Enter go on there.
    Combo1->setFocusPolicy(Qt::NoFocus);
    ui::commitBeforeChoice(Combo1);
    for (const char* suffix :
         {"国", "共和国", "首長国連邦", "民主共和国", "人民", "民主主義", "王国", "諸島"})
        Combo1->addItem(QString::fromUtf8(suffix));
    Combo1->setCurrentIndex(-1);
    Combo1->setToolTip(QStringLiteral("政体名選択肢が表示されます。"));
    Combo1->setAccessibleName(QStringLiteral("政体名"));
    Combo1->setFont(ui::layoutFont(ui::kPGothic, 10));
    // The list opens as wide as its longest suffix (首長国連邦), not as narrow as the box.
    Combo1->view()->setMinimumWidth(Combo1->view()->sizeHintForColumn(0) +
                                    2 * Combo1->view()->frameWidth() + 8);

    lblWhere = ui::laidOut(new ui::FittingLabel(this), "lblWhere", 360, 3480, 5865, 630);
    lblWhere->setFont(ui::layoutFont(ui::kPGothic, 14.25, true));
    lblWhere->setAlignment(Qt::AlignCenter);
    lblWhere->hide();
    lblPointNotice = ui::laidOut(new QLabel(this), "lblPointNotice", 360, 4140, 5865, 330);
    lblPointNotice->setFont(ui::layoutFont(ui::kPGothic, 10.5, true));
    lblPointNotice->setAlignment(Qt::AlignCenter);
    lblPointNotice->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    lblPointNotice->hide();

    cmdInset = ui::laidOut(new QPushButton(this), "cmdInset", 3330, 4890, 2895, 480);
    cmdInset->setFont(ui::layoutFont(ui::kPGothic, 9));
    cmdInset->setToolTip(QStringLiteral("島々の地図の下にある南アメリカの国も選べます"));
    cmdInset->hide();

    cmdOK =
        ui::laidOut(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 2175, 4275, 2385, 705);
    cmdOK->setToolTip(QStringLiteral("enterｷｰでも可"));
    cmdOK->setFont(ui::layoutFont(ui::kPGothic, 14, true));
    cmdreTryOk = ui::laidOut(new QPushButton(QStringLiteral("OK"), this), "cmdreTryOk", 2115, 4230,
                             2505, 810);
    cmdreTryOk->setFont(ui::layoutFont(ui::kPGothic, 14, true));
    cmdreTryOk->hide();

    imgRetry = retryPicture(this, "imgRetry", QStringLiteral(":/pictures/retry.png"),
                            QStringLiteral("今の設定で再挑戦します"), 480, 4890);
    imgRetry2 = retryPicture(this, "imgRetry2", QStringLiteral(":/pictures/retry_mistakes.png"),
                             QStringLiteral("ミスしたとこだけ再挑戦します"), 1740, 4890);
    imgRetry2->hide();
    cmdNext = ui::laidOut(new QPushButton(QStringLiteral("次の地域へ"), this), "cmdNext", 360, 5445,
                          1275, 600);
    cmdNext->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    // Broken between its words only, as "出題形式＆エリア / 変更": 1500 twips wide rather than
    // 1275, for the first line to fit in this platform's font.
    cmdTiikihenkou =
        ui::laidOut(new ui::WrapButton({QStringLiteral("出題形式"), QStringLiteral("＆"),
                                        QStringLiteral("エリア"), QStringLiteral("変更")},
                                       this),
                    "cmdTiikihenkou", 1740, 5445, 1500, 600);
    cmdTiikihenkou->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
    cmdTiikihenkou->setFont(ui::layoutFont(ui::kPGothic, 9));

    // Tab from the answer box reaches 出題形式＆エリア変更 and then 次の地域へ.
    setTabOrder(Text1, cmdOK);
    setTabOrder(cmdOK, cmdreTryOk);
    setTabOrder(cmdreTryOk, cmdInset);
    setTabOrder(cmdInset, cmdTiikihenkou);
    setTabOrder(cmdTiikihenkou, cmdNext);
    PicMimi->lower();
}

AnswerPanel::AnswerPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("picAnswer"));
    ui::place(this, 2550, 6675, 6840, 1110);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* background = ui::laidOut(new QLabel(this), "picAnswerBackground", 0, 0, 6840, 1110);
    background->setPixmap(ui::storedPicture(QStringLiteral(":/pictures/answer_background.png")));
    background->setScaledContents(true);
    // Long names are drawn smaller rather than cut off; the 8-point rule still sets the size.
    lblAnswer =
        ui::laidOut(new ui::FittingLabel(this), "lblAnswer", 1455, 375, 6840 - 1455 - 60, 420);
    lblAnswer->setFont(ui::layoutFont(ui::kPGothic, 12, true));
    lblSlipHint = ui::laidOut(
        new QLabel(QStringLiteral("（空白や半角の違いです。設定 › 入力のゆれを許す）"), this),
        "lblSlipHint", 1455, 795, 6840 - 1455 - 60, 270);
    lblSlipHint->setFont(ui::layoutFont(ui::kPGothic, 9));
    lblSlipHint->hide();
    hide();
}

void QuizPanel::showCount(int remaining) {
    txtKaisuu->setText(QString::number(remaining));
    Label2->show();
}

void QuizPanel::showTryOver() {
    txtKaisuu->setText(QStringLiteral("終"));
    Label2->hide();
}

}  // namespace quiz
