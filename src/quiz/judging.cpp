// SPDX-License-Identifier: GPL-3.0-or-later
// Judging the typed answers of a full try: exact comparison (or forgiving slips of typing under
// 入力のゆれを許す), the cues, the correct answer after a mistake with a word when slips were all
// that was wrong, and the mistakes collected for the grade record and the mistakes-only retry.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/runtime_error.h"
#include "data/capital_forms.h"
#include "data/country_data.h"
#include "grades/grade_windows.h"
#include "map/region_maps.h"
#include "quiz/main_menu.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "sound/sound_cues.h"
#include "ui/error_guard.h"
#include "ui/fonts.h"
#include "ui/prompts.h"

namespace quiz {

namespace {
const QString kLongestName = QStringLiteral("グレートブリテン及び北アイルランド連合王国");
const QString kYouSee = QStringLiteral("　ですよ！");
}  // namespace

void QuizFlow::cmdOK_Click() {
    QuizPanel* f2 = p_.Frame2;
    ui::guarded(p_.window, [&] {
        if (rules::TryModel::ignoresAnswer(f2->Text1->text())) return;
        if (t_.allAnswered()) {
            warnTryIsOver(QStringLiteral("終了です。"), QStringLiteral("ちょっとちょっと！"));
            return;
        }
        judgeTypedAnswer();
        if (!moveToNextQuestion()) {
            showRemaining();
            f2->Text1->setText(QStringLiteral("終了です。Tabキーで「次の地域へ」ボタンへ移動"));
            // The box is narrower than the text: show it from its start.
            f2->Text1->setCursorPosition(0);
            endTry();
            f2->cmdTiikihenkou->setFocus();
            return;
        }
        f2->Text1->setFocus();
    });
}

void QuizFlow::showQuestion() {
    if (t_.kind().answered == rules::Answered::Place)
        showPointingQuestion();
    else if (t_.showsMap())
        p_.maps->showQuestionOnMap(t_.region());
    else
        p_.maps->showQuestionFlag(t_.region());
}

void QuizFlow::showRemaining() {
    p_.Frame2->showCount(t_.remaining());
}

bool QuizFlow::moveToNextQuestion() {
    // The retry table is asked in its own order; after its last country it stands at its end,
    // as the bound controls show. A full try finds its next country by the question order.
    if (t_.isRetry()) s_.rsRetry->moveNext();
    if (!t_.nextQuestion()) return false;
    showRemaining();
    if (!t_.isRetry()) {
        s_.rsRegion->moveFirst();
        s_.rsRegion->move(t_.questionOffset());
    }
    showQuestion();
    return true;
}

// An answer after the last question: the way on depends on whether there were mistakes.
void QuizFlow::warnTryIsOver(const QString& over, const QString& title) {
    const QString next = t_.mistakeCount() != 0
                             ? QStringLiteral("地域変更かリトライをクリックしてください！")
                             : QStringLiteral("地域変更をクリックしてください！");
    ui::message(p_.window, over + QLatin1Char('\n') + next, ui::Buttons::Ok, ui::Icon::Exclamation,
                title);
}

void QuizFlow::stopFlight() {
    p_.maps->stopFlight();
    p_.sounds->prev(sound::Cue::MMCbad);
}

const std::shared_ptr<data::Recordset>& QuizFlow::questionTable() const {
    return t_.isRetry() ? s_.rsRetry : s_.rsRegion;
}

// One answer of a full try or of a mistakes-only retry, by the quiz type's description: the
// flight stops, the answer is judged, a mistake is shown and recorded, the question is taken
// off the map, and the answer box is emptied for the next question.
void QuizFlow::judgeTypedAnswer() {
    const bool onMap = t_.showsMap();
    if (onMap) stopFlight();
    ui::guarded(p_.window, [&] {
        const auto& questions = questionTable();
        if (!questions) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("出題する地域のテーブルが開いていません。"));
        }
        rules::Question question = rules::currentQuestion(*questions);
        // Further forms of the capital in common use are accepted as 首都2 is.
        const int region = t_.region();
        if (t_.kind().answered == rules::Answered::Capital && s_.db && region >= 0 &&
            region < data::kRegionCount) {
            question.otherCapitals =
                data::capitalForms(*s_.db, data::regionTableNames()[region],
                                   questions->field(QStringLiteral("ID")).toInt());
        }
        const rules::Judgement j = t_.judgeAnswer(question, p_.Frame2->Text1->text());
        if (j.right) {
            p_.sounds->cue(sound::Cue::MMC);
        } else {
            if (onMap) {
                p_.maps->parkPlane();
                p_.maps->setBurningPlaneVisible(true);
            }
            showMistake(j);
        }
        if (onMap) {
            if (j.right) p_.maps->parkPlane();
            p_.maps->takeQuestionOff(t_.region());
        }
    });
    p_.Frame2->Text1->clear();
}

// A wrong answer: the bark (unless silenced), the count, the correct answer until the learner
// closes the "Enter" box, and the country kept for the mistakes-only retry. No guard of its
// own: a failure ends it and is reported by the answer's guard.
void QuizFlow::showMistake(const rules::Judgement& j) {
    if (t_.options.mistakeSound) p_.sounds->cue(sound::Cue::MMCbad);
    showMistakeCount();
    QFont font = p_.picAnswer->lblAnswer->font();
    font.setPointSizeF(j.correctAnswer == kLongestName ? 8 : 12);
    p_.picAnswer->lblAnswer->setFont(font);
    showCorrectAnswer(j.correctAnswer, j.slipOnly);
    font.setPointSizeF(12);
    p_.picAnswer->lblAnswer->setFont(font);
    if (t_.showsMap()) p_.maps->setBurningPlaneVisible(false);
    recordMistake();
}

void QuizFlow::showMistakeCount() {
    QuizPanel* f2 = p_.Frame2;
    f2->lblMatigai->show();
    f2->txtMatigai->show();
    f2->txtMatigai->setText(QString::number(t_.mistakeCount()));
}

// Shows the correct answer until the learner closes the "Enter" box; the hint line under it
// only when the answer differed by slips that 入力のゆれを許す would forgive.
void QuizFlow::showCorrectAnswer(const QString& answer, bool slipOnly) {
    p_.picAnswer->lblAnswer->setText(answer + kYouSee);
    p_.picAnswer->lblSlipHint->setVisible(slipOnly);
    p_.picAnswer->show();
    p_.picAnswer->raise();
    ui::message(p_.window, QStringLiteral("Enter"), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("間違い"));
    p_.picAnswer->hide();
}

// Copies the question's country into the mistakes table, which the mistakes-only retry asks.
void QuizFlow::recordMistake() {
    const auto& source = questionTable();
    if (!source || !s_.rsMistakes) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("間違いを記録するテーブルが開いていません。"));
    }
    copyToWorkTable(*source, *s_.rsMistakes);
}

// The mistakes table and the retry table hold the same fields: the ones a question reads.
void QuizFlow::copyToWorkTable(const data::Recordset& from, data::Recordset& to) {
    std::vector<std::pair<QString, QVariant>> row;
    for (const char* name : {"ID", "国名", "国名2", "首都", "首都2"}) {
        const QString field = QString::fromUtf8(name);
        row.emplace_back(field, from.field(field));
    }
    to.addRow(row);
}

void QuizFlow::Combo1_Click(int index) {
    ui::guarded(p_.window, [&] {
        QuizPanel* f2 = p_.Frame2;
        if (index < 0) return;
        f2->Text1->setText(f2->Text1->text() + f2->Combo1->itemText(index));
    });
}

// The end of a try: graded first (a faultless full try shows the region-passed screen there),
// then the grade window after mistakes and after every mistakes-only retry. Closing either
// window ends the try for the mode panel and the grade log (tryLeft).
void QuizFlow::endTry() {
    ui::guarded(p_.window, [&] {
        QuizPanel* f2 = p_.Frame2;
        const bool retryOffered = p_.grades && p_.grades->gradeTry({p_.window, p_.sounds});
        f2->imgRetry2->setVisible(retryOffered);
        p_.menu->mnuRetryOnly->setEnabled(retryOffered);
        t_.end();
        f2->showTryOver();
        if ((t_.mistakeCount() != 0 || t_.isRetry()) && p_.grades) p_.grades->showLastTry();
    });
}

}  // namespace quiz
