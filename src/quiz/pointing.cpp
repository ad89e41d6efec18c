// SPDX-License-Identifier: GPL-3.0-or-later
// 位置当て問題: the learner is shown a country's name and clicks its place on the map. A click
// on sea or on land of no quiz country asks again; a right one blinks the country's marker, a
// wrong one flies the plane to the right country as a question of the other types is shown.
// Either moves the try on as a typed answer does, and a mistake is kept as 国名当て問題 keeps it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/runtime_error.h"
#include "map/pointing_pad.h"
#include "map/region_maps.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "rules/map_pointing.h"
#include "rules/marker_layout.h"
#include "rules/quiz_state.h"
#include "rules/region_panels.h"
#include "rules/try_model.h"
#include "sound/sound_cues.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace quiz {

namespace {
bool pointing(const rules::TryModel& t) {
    return t.kind().answered == rules::Answered::Place;
}
}  // namespace

void QuizFlow::preparePointing(int region) {
    if (!pointing_.count(region)) {
        pointing_[region] =
            std::make_shared<const rules::RegionPointing>(rules::RegionPointing::load(
                s_.startDir, region, rules::MarkerLayout::load(s_.startDir)));
    }
    countries_.clear();
    for (s_.rsRegion->moveFirst(); !s_.rsRegion->eof(); s_.rsRegion->moveNext())
        countries_[s_.rsRegion->field(QStringLiteral("ID")).toInt()] =
            rules::currentQuestion(*s_.rsRegion);
}

void QuizFlow::showAnswerWay() {
    QuizPanel* f2 = p_.Frame2;
    const bool place = pointing(t_);
    f2->lblWhere->setVisible(place);
    f2->lblPointNotice->setVisible(place);
    f2->lblPointNotice->clear();
    f2->lblLabels2->setVisible(!place);
    f2->Text1->setVisible(!place);
    f2->Combo1->setVisible(!place && t_.kind().offersSuffixes);
    f2->cmdOK->setVisible(!place && !t_.isRetry());
    f2->cmdreTryOk->setVisible(!place && t_.isRetry());
    f2->cmdInset->setVisible(place && t_.region() == rules::kInsetRegion);
    showInsetCaption();
    if (place) p_.maps->pointingPad()->setFocus();
}

void QuizFlow::cmdInset_Click() {
    ui::guarded(p_.window, [&] {
        p_.maps->setPointingInsetShown(!p_.maps->pointingInsetShown());
        showInsetCaption();
    });
}

void QuizFlow::showInsetCaption() {
    p_.Frame2->cmdInset->setText(p_.maps->pointingInsetShown()
                                     ? QStringLiteral("カリブ海の島々の地図を閉じる")
                                     : QStringLiteral("カリブ海の島々の地図を開く"));
}

void QuizFlow::showPointingQuestion() {
    const int region = t_.region();
    p_.maps->showPointingMap(region, pointing_.count(region) ? pointing_[region].get() : nullptr);
    p_.Frame2->lblWhere->setText(rules::pointingQuestion(rules::currentQuestion(*questionTable()),
                                                         t_.options.detailedNames));
    p_.Frame2->lblPointNotice->clear();
}

void QuizFlow::pointAt(const map::PointedSpot& spot) {
    ui::guarded(p_.window, [&] {
        if (!t_.active() || !pointing(t_)) return;
        if (t_.allAnswered()) {
            if (t_.isRetry())
                warnTryIsOver(QStringLiteral("終わりです。"), QStringLiteral("エラー"));
            else
                warnTryIsOver(QStringLiteral("終了です。"), QStringLiteral("ちょっとちょっと！"));
            return;
        }
        const auto found = pointing_.find(t_.region());
        const auto& questions = questionTable();
        if (found == pointing_.end() || !questions) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("出題する地域の地図が準備されていません。"));
        }
        const rules::RegionPointing& where = *found->second;
        rules::Pointed clicked;
        if (spot.magnified) {
            const rules::PointingTargets* picture =
                spot.surface == rules::MapSurface::Inset ? where.inset() : &where.regionMap();
            if (picture) clicked = picture->drawnAt(spot.logical);
        } else {
            clicked = where.resolve(spot.surface, spot.logical, spot.detailKey);
        }
        const int asked = questions->field(QStringLiteral("ID")).toInt();
        const auto clickedCountry = countries_.find(clicked.country);
        // A number the region's table lacks is no country the quiz asks: land of none.
        if (clicked.ground == rules::Ground::Country && clickedCountry == countries_.end())
            clicked = {rules::Ground::OtherLand, 0};
        const QString clickedName =
            clickedCountry == countries_.end()
                ? QString()
                : rules::askedName(clickedCountry->second, t_.options.detailedNames);

        p_.maps->endRightPlace();
        const rules::PointJudgement j =
            t_.judgeClick(rules::currentQuestion(*questions), asked, clicked, clickedName);
        if (!j.counts()) {
            p_.Frame2->lblPointNotice->setText(j.notice);
            return;
        }
        p_.Frame2->lblPointNotice->clear();
        if (j.outcome == rules::PointOutcome::Right) {
            p_.sounds->cue(sound::Cue::MMC);
            p_.maps->blinkRightPlace(t_.region(), asked);
        } else {
            showPlaceMistake(j);
        }

        // On to the next question, as after a typed answer.
        if (!moveToNextQuestion()) {
            showRemaining();
            p_.Frame2->lblWhere->setText(QStringLiteral("終了です。"));
            endTry();
            if (!t_.isRetry()) p_.Frame2->cmdTiikihenkou->setFocus();
        }
    });
}

// A wrong click: the bark (unless silenced) and the count; the plane flies to the right
// country, whose detail map opens if it has one, while the 間違い box says what was clicked
// and what was asked; the country is kept for the mistakes-only retry.
void QuizFlow::showPlaceMistake(const rules::PointJudgement& j) {
    if (t_.options.mistakeSound) p_.sounds->cue(sound::Cue::MMCbad);
    showMistakeCount();
    p_.maps->showQuestionOnMap(t_.region());
    p_.picAnswer->lblAnswer->setText(j.correction);
    p_.picAnswer->lblSlipHint->hide();
    p_.picAnswer->show();
    p_.picAnswer->raise();
    ui::message(p_.window, QStringLiteral("Enter"), ui::Buttons::Ok, ui::Icon::None,
                QStringLiteral("間違い"));
    p_.picAnswer->hide();
    p_.maps->endWrongPlace(t_.region());
    p_.maps->pointingPad()->setFocus();
    recordMistake();
}

}  // namespace quiz
