#include "map/region_maps.h"

#include <QLabel>
#include <QTimer>

#include "core/regions.h"
#include "core/runtime_error.h"
#include "flags/flag_catalogue.h"
#include "quiz/quiz_state.h"
#include "ui/error_guard.h"
#include "ui/pictures.h"

namespace map {

RegionMaps::RegionMaps(quiz::AppState& state, const quiz::MainState& quizVars, QWidget* window,
                       QLabel* picFlag, QTimer* Timer1, QTimer* Timer2)
    : state_(state),
      quiz_(quizVars),
      window_(window),
      picFlag_(picFlag),
      Timer1_(Timer1),
      Timer2_(Timer2) {}

void RegionMaps::Picerase() {
    if (picFlag_) picFlag_->hide();
}

void RegionMaps::ketteisub(int selectedRegion) {
    ui::guarded(window_, [&] {
        vars.planeImg = nullptr;
        vars.firePlaneImg = nullptr;
        vars.otherPlaneImg = nullptr;
        vars.prevPlaneImg = nullptr;
        if (!quiz_.retryOnly) data::rsOPEN(state_, selectedRegion);
        if (core::isRegion(selectedRegion)) vars.regionIndex = qint16(selectedRegion);
        vars.prevPlaneImg = vars.planeImg;
        ui::setPicture(picFlag_, QPixmap());
    });
}

void RegionMaps::ketteisub2(int selectedRegion) {
    ui::guarded(window_, [&] {
        if (core::isRegion(selectedRegion)) vars.regionIndex = qint16(selectedRegion);
        ui::setPicture(picFlag_, QPixmap());
        if (!quiz_.retryOnly) data::rsOPEN(state_, selectedRegion);
    });
}

void RegionMaps::map(int selectedRegion) {
    ui::guarded(window_, [&] {
        if (!core::isRegion(selectedRegion)) return;
        state_.regionOpened[selectedRegion] = true;
        loadFlag(selectedRegion);
    });
}

void RegionMaps::map2(int selectedRegion) {
    ui::guarded(window_, [&] {
        if (core::isRegion(selectedRegion)) loadFlag(selectedRegion);
    });
}

void RegionMaps::maperase(int) {
    ui::guarded(window_, [&] { ui::setPicture(picFlag_, QPixmap()); });
}

void RegionMaps::parkPlane() {
    vars.prevPlaneImg = vars.planeImg;
    if (vars.planeImg) vars.planeImg->hide();
    if (vars.otherPlaneImg) vars.otherPlaneImg->hide();
    if (vars.planeImg) {
        if (vars.firePlaneImg) vars.firePlaneImg->move(vars.planeImg->pos());
        if (vars.otherPlaneImg) vars.otherPlaneImg->move(vars.planeImg->pos());
    }
}

void RegionMaps::setBurningPlaneVisible(bool visible) {
    if (vars.firePlaneImg) vars.firePlaneImg->setVisible(visible);
}

void RegionMaps::stopTimers() {
    Timer1_->stop();
    Timer2_->stop();
}

void RegionMaps::releasePlanePictures() {
    if (vars.planeImg) vars.planeImg->hide();
    if (vars.otherPlaneImg) vars.otherPlaneImg->hide();
    vars.planeImg = nullptr;
    vars.firePlaneImg = nullptr;
    vars.otherPlaneImg = nullptr;
    vars.prevPlaneImg = nullptr;
}

void RegionMaps::releaseAll() {
    vars.planeImg = nullptr;
    vars.firePlaneImg = nullptr;
    vars.otherPlaneImg = nullptr;
    vars.prevPlaneImg = nullptr;
    vars.destMarker = nullptr;
}

int RegionMaps::currentCountryNumber() const {
    const auto& questions = quiz_.retryOnly ? state_.rsRetry : state_.rsRegion;
    if (!questions) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("問題の地域のテーブルが開いていません。"));
    }
    bool ok = false;
    const int number = questions->field(0).toInt(&ok);
    if (!ok) {
        throw core::RuntimeError(core::kErrOverflow,
                                 QStringLiteral("国の番号 (ID) が数値ではありません: 「%1」")
                                     .arg(questions->field(0).toString()));
    }
    return number;
}

// The flag procedure of a region: guarded by itself, so that a missing picture ends only the
// flag and the question goes on.
void RegionMaps::loadFlag(int region) {
    ui::guarded(window_, [&] {
        const QString literal = flags::flagLiteral(region, currentCountryNumber());
        if (literal.isEmpty()) return;  // outside the catalogue: the panel keeps its picture
        ui::setPicture(picFlag_, ui::loadDataPicture(state_.startDir, literal));
    });
}

}  // namespace map
