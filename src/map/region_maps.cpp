#include "map/region_maps.h"

#include <QLabel>

#include "app/quiz_state.h"
#include "core/runtime_error.h"
#include "flags/flag_catalogue.h"
#include "ui/error_guard.h"
#include "ui/pictures.h"

namespace map {

RegionMaps::RegionMaps(app::AppState& state, app::MainState& vars, QWidget* window, QLabel* picFlag)
    : state_(state), vars_(vars), window_(window), picFlag_(picFlag) {}

void RegionMaps::Picerase() {
    if (picFlag_) picFlag_->hide();
}

void RegionMaps::ketteisub(int selectedRegion) {
    ui::guarded(window_, [&] {
        vars_.planeImg = nullptr;
        vars_.firePlaneImg = nullptr;
        vars_.otherPlaneImg = nullptr;
        vars_.prevPlaneImg = nullptr;
        if (!vars_.retryOnly) data::rsOPEN(state_, selectedRegion);
        if (selectedRegion >= 0 && selectedRegion < data::kRegionCount)
            vars_.regionIndex = qint16(selectedRegion);
        vars_.prevPlaneImg = vars_.planeImg;
        ui::setPicture(picFlag_, QPixmap());
    });
}

void RegionMaps::ketteisub2(int selectedRegion) {
    ui::guarded(window_, [&] {
        if (selectedRegion >= 0 && selectedRegion < data::kRegionCount)
            vars_.regionIndex = qint16(selectedRegion);
        ui::setPicture(picFlag_, QPixmap());
        if (!vars_.retryOnly) data::rsOPEN(state_, selectedRegion);
    });
}

void RegionMaps::map(int selectedRegion) {
    ui::guarded(window_, [&] {
        if (selectedRegion < 0 || selectedRegion >= data::kRegionCount) return;
        state_.regionOpened[selectedRegion] = true;
        loadFlag(selectedRegion);
    });
}

void RegionMaps::map2(int selectedRegion) {
    ui::guarded(window_, [&] {
        if (selectedRegion >= 0 && selectedRegion < data::kRegionCount) loadFlag(selectedRegion);
    });
}

void RegionMaps::maperase(int) {
    ui::guarded(window_, [&] { ui::setPicture(picFlag_, QPixmap()); });
}

void RegionMaps::parkPlane() {
    vars_.prevPlaneImg = vars_.planeImg;
    if (vars_.planeImg) vars_.planeImg->hide();
    if (vars_.otherPlaneImg) vars_.otherPlaneImg->hide();
    if (vars_.planeImg) {
        if (vars_.firePlaneImg) vars_.firePlaneImg->move(vars_.planeImg->pos());
        if (vars_.otherPlaneImg) vars_.otherPlaneImg->move(vars_.planeImg->pos());
    }
}

void RegionMaps::setBurningPlaneVisible(bool visible) {
    if (vars_.firePlaneImg) vars_.firePlaneImg->setVisible(visible);
}

int RegionMaps::currentCountryNumber() const {
    const auto& questions = vars_.retryOnly ? state_.rsRetry : state_.rsRegion;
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
