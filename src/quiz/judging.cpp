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
        if (f2->Text1->text() == QLatin1String("*")) return;
        if (v_.questionPos == v_.questionCount + 1) {
            warnTryIsOver(QStringLiteral("終了です。"), QStringLiteral("ちょっとちょっと！"));
            return;
        }
        judgeTypedAnswer();
        v_.questionPos = qint16(v_.questionPos + 1);
        f2->txtKaisuu->setText(QString::number(v_.questionCount - v_.questionPos + 1));
        if (v_.questionPos == v_.questionCount + 1) {
            f2->Text1->setText(QStringLiteral("終了です。Tabキーで「次の地域へ」ボタンへ移動"));
            // The box is narrower than the text: show it from its start.
            f2->Text1->setCursorPosition(0);
            han();
            f2->cmdTiikihenkou->setFocus();
            return;
        }
        s_.rsRegion->moveFirst();
        s_.rsRegion->move(s_.questionOrder[v_.questionPos]);
        if (v_.showMap)
            p_.maps->map(p_.Frame1->selectedRegion());
        else
            p_.maps->map2(p_.Frame1->selectedRegion());
        f2->Text1->setFocus();
    });
}

// One answer of a full try or of a mistakes-only retry: the flight stops, the answer is judged
// by the quiz type's procedure and the answer box is emptied for the next question.
void QuizFlow::judgeTypedAnswer() {
    if (v_.showMap) stopFlight();
    if (traits(quizType()).answered == Answered::Capital)
        hantei();
    else
        hantei2();
    p_.Frame2->Text1->clear();
}

// An answer after the last question: the way on depends on whether there were mistakes.
void QuizFlow::warnTryIsOver(const QString& over, const QString& title) {
    const QString next = s_.missCount != 0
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
    return v_.retryOnly ? s_.rsRetry : s_.rsRegion;
}

Judgement QuizFlow::judgeAnswer() const {
    const auto& questions = questionTable();
    if (!questions) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("出題する地域のテーブルが開いていません。"));
    }
    Question question = currentQuestion(*questions);
    if (traits(quizType()).answered == Answered::Capital && s_.db) {
        const int region = p_.Frame1->selectedRegion();
        if (region >= 0 && region < data::kRegionCount) {
            question.otherCapitals =
                data::capitalForms(*s_.db, data::regionTableNames()[region],
                                   questions->field(QStringLiteral("ID")).toInt());
        }
    }
    return judge(quizType(), question, detailedNames(), p_.Frame2->Text1->text(),
                 p_.menu->mnuYure->isChecked());
}

// hantei: judges an answer of the capital quiz.
void QuizFlow::hantei() {
    ui::guarded(p_.window, [&] {
        const Judgement j = judgeAnswer();
        if (j.right) {
            p_.sounds->cue(sound::Cue::MMC);
            p_.maps->parkPlane();
        } else {
            p_.maps->parkPlane();
            p_.maps->setBurningPlaneVisible(true);
            if (!p_.menu->mnubomnasi->isChecked()) p_.sounds->play(sound::Cue::MMCbad);
            countMistake(j.missText);
            showCorrectAnswer(j.correctAnswer, j.slipOnly);
            p_.maps->setBurningPlaneVisible(false);
            recordMistake();
        }
        p_.maps->maperase(p_.Frame1->selectedRegion());
    });
}

// hantei2: judges an answer that names the country (flag and country-name quizzes).
void QuizFlow::hantei2() {
    ui::guarded(p_.window, [&] {
        const QuizType type = quizType();
        const Judgement j = judgeAnswer();
        if (j.right) {
            p_.sounds->cue(sound::Cue::MMC);
            if (traits(type).showMap) {
                p_.maps->parkPlane();
                p_.maps->maperase(p_.Frame1->selectedRegion());
            }
            return;
        }
        if (!traits(type).showMap) {
            MatigaiCase(j);
            return;
        }
        p_.maps->parkPlane();
        p_.maps->setBurningPlaneVisible(true);
        MatigaiCase(j);
        p_.maps->maperase(p_.Frame1->selectedRegion());
    });
}

// MatigaiCase: the wrong name answer, as hantei2 judged it. No guard of its own: a failure ends
// it and is reported by hantei2's guard.
void QuizFlow::MatigaiCase(const Judgement& j) {
    if (!p_.menu->mnubomnasi->isChecked()) p_.sounds->cue(sound::Cue::MMCbad);
    countMistake(j.missText);
    QFont font = p_.picAnswer->lblAnswer->font();
    font.setPointSizeF(j.correctAnswer == kLongestName ? 8 : 12);
    p_.picAnswer->lblAnswer->setFont(font);
    showCorrectAnswer(j.correctAnswer, j.slipOnly);
    font.setPointSizeF(12);
    p_.picAnswer->lblAnswer->setFont(font);
    recordMistake();
    if (traits(quizType()).showMap) p_.maps->setBurningPlaneVisible(false);
}

// Counts a mistake on the panel and keeps its text for the grade record. The list grows past
// its 54 slots rather than lose a mistake.
void QuizFlow::countMistake(const QString& text) {
    QuizPanel* f2 = p_.Frame2;
    s_.missCount = qint16(s_.missCount + 1);
    f2->lblMatigai->show();
    f2->txtMatigai->show();
    f2->txtMatigai->setText(QString::number(s_.missCount));
    if (v_.missList.size() <= s_.missCount) v_.missList.resize(s_.missCount + 1);
    v_.missList[s_.missCount] = text;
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

// Copies the question's country into the mistakes table.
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

void QuizFlow::txtKaisuu_Change() {
    ui::guarded(p_.window, [&] {
        QuizPanel* f2 = p_.Frame2;
        f2->Label2->setVisible(f2->txtKaisuu->text() != QStringLiteral("終"));
    });
}

// The end of a try: graded first (a faultless full try shows the region-passed screen there),
// then the grade window after mistakes and after every mistakes-only retry. Closing either
// window ends the try for the mode panel and the grade log (noTryActive).
void QuizFlow::han() {
    ui::guarded(p_.window, [&] {
        QuizPanel* f2 = p_.Frame2;
        if (p_.grades)
            p_.grades->seiseki({p_.window, p_.sounds, f2->imgRetry2, p_.menu->mnuRetryOnly}, v_);
        f2->txtKaisuu->setText(QStringLiteral("終"));
        if (s_.missCount != 0 || v_.retryOnly) {
            if (p_.grades) p_.grades->showLastTry();
            v_.missList = QVector<QString>(kMissSlots + 1);
        }
    });
}

}  // namespace quiz
