// Judging the typed answers of a full try: exact comparison, the cues, the correct answer after
// a mistake, and the mistakes collected for the grade record and the mistakes-only retry.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/frm_world_main.h"
#include "core/runtime_error.h"
#include "map/region_maps.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "ui/error_guard.h"
#include "ui/fonts.h"
#include "ui/prompts.h"

namespace quiz {

namespace {
const QString kLongestName = QStringLiteral("グレートブリテン及び北アイルランド連合王国");
const QString kYouSee = QStringLiteral("　ですよ！");
}  // namespace

void QuizFlow::cmdOK_Click() {
    QuizPanel* f2 = w_.Frame2;
    ui::guarded(&w_, [&] {
        if (f2->Text1->text() == QLatin1String("*")) return;
        if (v_.questionPos == v_.questionCount + 1) {
            const QString next = s_.missCount != 0
                                     ? QStringLiteral("地域変更かリトライをクリックしてください！")
                                     : QStringLiteral("地域変更をクリックしてください！");
            ui::message(&w_, QStringLiteral("終了です。\n") + next, ui::Buttons::Ok,
                        ui::Icon::Exclamation, QStringLiteral("ちょっとちょっと！"));
            return;
        }
        if (v_.showMap) stopFlight();
        if (w_.Frame1->optWhich[0]->isChecked())
            hantei();
        else
            hantei2();
        f2->Text1->clear();
        v_.questionPos = qint16(v_.questionPos + 1);
        f2->txtKaisuu->setText(QString::number(v_.questionCount - v_.questionPos + 1));
        if (v_.questionPos == v_.questionCount + 1) {
            f2->Text1->setText(QStringLiteral("終了です。Tabキーで「次の地域へ」ボタンへ移動"));
            han();
            f2->cmdTiikihenkou->setFocus();
            return;
        }
        s_.rsRegion->moveFirst();
        s_.rsRegion->move(s_.questionOrder[v_.questionPos]);
        if (v_.showMap)
            w_.maps->map(w_.selectedRegion());
        else
            w_.maps->map2(w_.selectedRegion());
        f2->Text1->setFocus();
    });
}

void QuizFlow::stopFlight() {
    w_.Timer1->stop();
    w_.Timer2->stop();
    if (v_.destMarker) v_.destMarker->show();
    v_.flightOffset = 0;
    w_.sounds.prev(sound::Cue::MMCbad);
}

void QuizFlow::hantei() {
    QuizPanel* f2 = w_.Frame2;
    ui::guarded(&w_, [&] {
        const QString answer = f2->Text1->text();
        const bool right = answer == f2->txtFields0->text() || answer == f2->txtFields1->text();
        if (right) {
            w_.sounds.cue(sound::Cue::MMC);
            w_.maps->parkPlane();
        } else {
            w_.maps->parkPlane();
            w_.maps->setBurningPlaneVisible(true);
            if (!w_.menu.mnubomnasi->isChecked()) w_.sounds.play(sound::Cue::MMCbad);
            countMistake(f2->Label3->text() + QLatin1Char('\t') + f2->txtFields0->text());
            showCorrectAnswer(f2->txtFields0->text());
            w_.maps->setBurningPlaneVisible(false);
            recordMistake();
        }
        w_.maps->maperase(w_.selectedRegion());
    });
}

void QuizFlow::hantei2() {
    QuizPanel* f2 = w_.Frame2;
    ui::guarded(&w_, [&] {
        const int type = quizType();
        const bool right = f2->Text1->text() == f2->Label3->text();
        if (right) {
            w_.sounds.cue(sound::Cue::MMC);
            if (type == 1 || type == 3) {
                w_.maps->parkPlane();
                w_.maps->maperase(w_.selectedRegion());
            }
            return;
        }
        if (type == 2) {
            MatigaiCase();
            return;
        }
        w_.maps->parkPlane();
        w_.maps->setBurningPlaneVisible(true);
        MatigaiCase();
        w_.maps->maperase(w_.selectedRegion());
    });
}

// No guard of its own: a failure ends it and is reported by hantei2's guard.
void QuizFlow::MatigaiCase() {
    QuizPanel* f2 = w_.Frame2;
    if (!w_.menu.mnubomnasi->isChecked()) w_.sounds.cue(sound::Cue::MMCbad);
    const QString name = f2->Label3->text();
    countMistake(name);
    QFont font = w_.picAnswer->lblAnswer->font();
    font.setPointSizeF(name == kLongestName ? 8 : 12);
    w_.picAnswer->lblAnswer->setFont(font);
    showCorrectAnswer(name);
    font.setPointSizeF(12);
    w_.picAnswer->lblAnswer->setFont(font);
    recordMistake();
    if (quizType() != 2) w_.maps->setBurningPlaneVisible(false);
}

// Counts a mistake on the panel and keeps its text for the grade record. The list grows past
// its 54 slots rather than lose a mistake.
void QuizFlow::countMistake(const QString& text) {
    QuizPanel* f2 = w_.Frame2;
    s_.missCount = qint16(s_.missCount + 1);
    f2->lblMatigai->show();
    f2->txtMatigai->show();
    f2->txtMatigai->setText(QString::number(s_.missCount));
    if (v_.missList.size() <= s_.missCount) v_.missList.resize(s_.missCount + 1);
    v_.missList[s_.missCount] = text;
}

// Shows the correct answer until the learner closes the "Enter" box.
void QuizFlow::showCorrectAnswer(const QString& answer) {
    w_.picAnswer->lblAnswer->setText(answer + kYouSee);
    w_.picAnswer->show();
    w_.picAnswer->raise();
    ui::message(&w_, QStringLiteral("Enter"), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("間違い"));
    w_.picAnswer->hide();
}

// Copies the question's country into the mistakes table.
void QuizFlow::recordMistake() {
    const auto& source = v_.retryOnly ? s_.rsRetry : s_.rsRegion;
    if (!source || !s_.rsMistakes) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("間違いを記録するテーブルが開いていません。"));
    }
    std::vector<std::pair<QString, QVariant>> row;
    for (const char* name : {"ID", "国名", "国名2", "首都", "首都2"}) {
        const QString field = QString::fromUtf8(name);
        row.emplace_back(field, source->field(field));
    }
    s_.rsMistakes->addRow(row);
}

void QuizFlow::Combo1_Click(int index) {
    ui::guarded(&w_, [&] {
        QuizPanel* f2 = w_.Frame2;
        if (index < 0) return;
        f2->Text1->setText(f2->Text1->text() + f2->Combo1->itemText(index));
    });
}

void QuizFlow::txtKaisuu_Change() {
    ui::guarded(&w_, [&] {
        QuizPanel* f2 = w_.Frame2;
        f2->Label2->setVisible(f2->txtKaisuu->text() != QStringLiteral("終"));
    });
}

// The end of a try. Grading, the grade window and the retry offer join here; what the try's end
// shows on the quiz panel is done now.
void QuizFlow::han() {
    ui::guarded(&w_, [&] { w_.Frame2->txtKaisuu->setText(QStringLiteral("終")); });
}

}  // namespace quiz
