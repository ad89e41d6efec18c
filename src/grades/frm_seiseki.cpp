// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/frm_seiseki.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QHideEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "rules/grade_log.h"
#include "rules/quiz_state.h"
#include "ui/controls.h"
#include "ui/error_guard.h"
#include "ui/fonts.h"
#include "ui/screen.h"

namespace grades {
namespace {

QPlainTextEdit* textView(QWidget* parent, const char* name) {
    auto* view = ui::named(new QPlainTextEdit(parent), name);
    view->setReadOnly(true);
    // Read only, but the keys still scroll and select (Ctrl+End, Ctrl+C).
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setTabChangesFocus(true);
    // The record's lines are longer than the view is wide; wrapped, every one stays readable
    // without scrolling sideways.
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setFont(ui::layoutFont(ui::kPGothic, 9));
    return view;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name,
                    const QString& picture, int left, int top, int width, int height) {
    auto* b = ui::laidOut(new QPushButton(caption, parent), name, left, top, width, height);
    if (!picture.isEmpty()) b->setIcon(QIcon(picture));  // stored with the window
    b->setFont(ui::layoutFont(ui::kPGothic, 9));
    return b;
}

}  // namespace

frmSEISEKI::frmSEISEKI(rules::AppState& state, QWidget* parent) : TryEndWindow(state, parent) {
    setObjectName(QStringLiteral("frmSEISEKI"));
    setWindowTitle(QStringLiteral("成績"));
    setFixedSize(ui::tw(kClientWidth), ui::tw(kClientHeight));

    Ric1 = ui::named(new LogTextView(this), "Ric1");
    Ric1->setFont(ui::layoutFont(ui::kPGothic, 9));
    ui::place(Ric1, 15, 15, 4605, 4005);
    Ric1->setAccessibleName(QStringLiteral("累計成績"));
    Ric1->hide();
    Ric2 = textView(this, "Ric2");
    ui::place(Ric2, 60, 75, 4545, 3945);
    Ric2->setAccessibleName(QStringLiteral("成績"));
    RicDamy = textView(this, "RicDamy");
    RicDamy->hide();
    RicSaveDamy = textView(this, "RicSaveDamy");
    RicSaveDamy->hide();

    cmdOK = button(this, QStringLiteral("戻る"), "cmdOK",
                   QStringLiteral(":/pictures/button_back.png"), 375, 4275, 1080, 495);
    cmdRuikei =
        button(this, QStringLiteral("累積成績"), "cmdRuikei", QString(), 1845, 4275, 1080, 495);
    cmdCLEAR = button(this, QStringLiteral("clear"), "cmdCLEAR",
                      QStringLiteral(":/pictures/button_clear.png"), 3450, 4350, 855, 360);
    cmdCLEAR->hide();
    setBackButton(cmdOK);
    setTabOrder(cmdOK, cmdRuikei);
    setTabOrder(cmdRuikei, cmdCLEAR);
    setTabOrder(cmdCLEAR, Ric2);
    setTabOrder(Ric2, Ric1);
    cmdProgress =
        button(this, QStringLiteral("成績の推移"), "cmdProgress", QString(), 3015, 4275, 1080, 495);
    setTabOrder(cmdRuikei, cmdProgress);
    setTabOrder(cmdProgress, cmdCLEAR);
    connect(cmdProgress, &QPushButton::clicked, this, &frmSEISEKI::progressRequested);

    connect(cmdOK, &QPushButton::clicked, this, &frmSEISEKI::cmdOK_Click);
    connect(cmdRuikei, &QPushButton::clicked, this, &frmSEISEKI::cmdRuikei_Click);
    connect(cmdCLEAR, &QPushButton::clicked, this, &frmSEISEKI::cmdCLEAR_Click);
}

void frmSEISEKI::Form_Load() {
    ui::placeWindow(this, ui::centredLeftTwips(ui::windowWidthTwips(this)), 500);
}

void frmSEISEKI::showLastTryView() {
    showView(false);
}

void frmSEISEKI::showWholeLog() {
    Ric1->clear();
    Ric1->setPlainText(rules::loadGradeLog(rules::gradeLogPath(state_.startDir)));
    showView(true);
}

// The whole log is read again at every showing, so it is not kept while the window is closed.
// Reading it left the allocator with free pages of the log's size; they go back to the system.
void frmSEISEKI::hideEvent(QHideEvent* event) {
    const bool heldLog = !Ric1->toPlainText().isEmpty();
    Ric1->clear();
#ifdef __GLIBC__
    if (heldLog) malloc_trim(0);
#endif
    TryEndWindow::hideEvent(event);
}

void frmSEISEKI::showView(bool wholeLog) {
    // 成績の推移 stands beside 累積成績, and in its place where it is hidden, clear of clear.
    ui::place(cmdProgress, wholeLog ? 1845 : 3015, 4275, 1080, 495);
    Ric1->setVisible(wholeLog);
    Ric2->setVisible(!wholeLog);
    cmdCLEAR->setVisible(wholeLog);
    cmdRuikei->setVisible(!wholeLog);
    setWindowTitle(wholeLog ? QStringLiteral("累計成績") : QStringLiteral("成績"));
    // The focus leaves a hidden 累積成績 for 戻る, never for clear: Enter must not empty the log.
    cmdOK->setFocus();
}

void frmSEISEKI::setLastTryRecord(const QString& record) {
    Ric2->setPlainText(record);
}

void frmSEISEKI::cmdRuikei_Click() {
    ui::guarded(this, [&] { showWholeLog(); });
}

// The file is emptied first: when it cannot be written, the view keeps showing what the log
// still holds. Either way the focus goes to 戻る, so that one more Enter or Space closes the
// window instead of pressing clear again.
void frmSEISEKI::cmdCLEAR_Click() {
    ui::guarded(this, [&] {
        rules::clearGradeLog(rules::gradeLogPath(state_.startDir));
        Ric1->clear();
    });
    cmdOK->setFocus();
}

void frmSEISEKI::cmdOK_Click() {
    endTryAndHide();
}

}  // namespace grades
