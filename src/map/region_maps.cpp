// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/region_maps.h"

#include <QTimer>

#include "core/quoting.h"
#include "core/regions.h"
#include "core/runtime_error.h"
#include "flags/flag_catalogue.h"
#include "map/plane_label.h"
#include "map/pointing_pad.h"
#include "rules/detail_maps.h"
#include "rules/quiz_state.h"
#include "rules/region_panels.h"
#include "rules/try_model.h"
#include "ui/error_guard.h"
#include "ui/pictures.h"
#include "ui/shape.h"
#include "ui/twips.h"

namespace map {

namespace {

// Shared by the steps that read a plane picture. Since it is marked noreturn, code after a call to
// it may use the pointer just tested as non-null.
[[noreturn]] void noPlane() {
    throw core::RuntimeError(core::kErrObjectClosed,
                             QStringLiteral("飛行機の絵が設定されていません。"
                                            "地図を準備してから行き先を表示してください。"));
}

// Enabling a timer that runs already leaves its ticks as they were.
void enable(QTimer* timer) {
    // QTimer::start on a running timer restarts its interval, so the timer is started only when it
    // stands still.
    if (!timer->isActive()) timer->start();
}

}  // namespace

// state, tryModel and the two timers are kept as plain references and pointers, so they must
// outlive this object. The flag label sits in a QPointer, which turns null if the label is
// destroyed first.
RegionMaps::RegionMaps(rules::AppState& state, const rules::TryModel& tryModel, QWidget* window,
                       QWidget* client, QLabel* picFlag, QTimer* flightTimer, QTimer* blinkTimer)
    : state_(state),
      try_(tryModel),
      window_(window),
      panels_(std::make_unique<MapPanels>(client)),
      picFlag_(picFlag),
      flightTimer_(flightTimer),
      blinkTimer_(blinkTimer) {}

RegionMaps::~RegionMaps() = default;

void RegionMaps::hideAllPanels() {
    if (picFlag_) picFlag_->hide();
    // Every region is hidden, whichever is in use, and the inset separately because it is a panel
    // of its own.
    for (int r = 0; r < core::kRegionCount; ++r) panels_->region(r).setShown(false);
    panels_->setInsetShown(false);
    panels_->pointingPad()->stop();
}

// Clears what the last try left before anything new is loaded. The whole sequence runs under one
// guard, so a failing step skips the rest, and the steps before it stay done.
void RegionMaps::prepareRegionWithMap(int selectedRegion) {
    ui::guarded(window_, [&] {
        panels_->pointingPad()->stop();
        forgetPlanes();
        clearDetailMaps();
        // A mistakes-only retry reads its questions from rsRetry, so the region's table is not
        // opened for it.
        if (!try_.isRetry()) data::rsOPEN(state_, selectedRegion);
        if (core::isRegion(selectedRegion)) {
            // Must come before the loop below, which needs the markers to exist; they are built at
            // the first try with map and then kept.
            requireMarkers();
            RegionPanelWidgets& w = panels_->region(selectedRegion);
            // An earlier try may have left a marker showing; each is shown again only when its
            // country is asked.
            for (ui::Shape* marker : w.markers) marker->hide();
            const rules::RegionPanel& table = rules::regionPanels()[selectedRegion];
            ui::setPicture(w.panel, ui::loadDataMap(window_, state_.startDir, table.mapLiteral));
            ui::place(w.panel, table.left, 0, table.width, table.height);
            if (selectedRegion == rules::kInsetRegion) {
                const rules::InsetPanel& inset = rules::americaInset();
                ui::setPicture(panels_->picAmerica2(),
                               ui::loadDataMap(window_, state_.startDir, inset.mapLiteral));
                ui::place(panels_->picAmerica2(), inset.left, inset.top, inset.width, inset.height);
                // The inset's markers lie on a layer of their own, which copies the picture's
                // geometry and so has to follow its placing.
                panels_->insetMarkerLayer()->setGeometry(panels_->picAmerica2()->geometry());
            }
            w.setShown(true);
            vars.planeImg = w.plane(rules::PlanePicture::imgPlane);
            vars.regionIndex = qint16(selectedRegion);
        }
        // The first question has no earlier flight, so the starting plane stands in as the
        // previous one; choosePlanePictures reads its position. For a selection that is no region
        // both stay null after forgetPlanes.
        vars.prevPlaneImg = vars.planeImg;
        ui::setPicture(picFlag_, QPixmap());
    });
}

// Leaves planes, markers and panels alone, as the quiz without map shows only the flag, which is
// emptied here until the first question.
void RegionMaps::prepareRegionWithoutMap(int selectedRegion) {
    ui::guarded(window_, [&] {
        panels_->pointingPad()->stop();
        if (core::isRegion(selectedRegion)) vars.regionIndex = qint16(selectedRegion);
        ui::setPicture(picFlag_, QPixmap());
        if (!try_.isRetry()) data::rsOPEN(state_, selectedRegion);
    });
}

// The order matters: the marker gives the destination, the destination decides the plane pictures,
// and the chosen plane's position gives the course. The two timers are enabled last, when the
// values that flightStep reads are complete.
void RegionMaps::showQuestionOnMap(int selectedRegion) {
    ui::guarded(window_, [&] {
        const int r = selectedRegion;
        if (core::isRegion(r)) {
            RegionPanelWidgets& w = panels_->region(r);
            // Takes off the detail map of the previous question, as showDetailMap leaves the
            // picture alone for a country without one. The key -1 means none, since 0 is the first
            // country's index.
            if (w.detail && state_.detailMapShown) {
                ui::setPicture(w.detail, QPixmap());
                w.detailKey = -1;
                state_.detailMapShown = false;
            }
            // loadDetailMap has a guard of its own, so a detail picture that fails to load does
            // not stop the marker or the flight.
            if (r == 0 || r == 2) loadDetailMap(r);
            state_.regionOpened[r] = true;
            // Country numbers count from 1 and markers from 0: country 1 has the marker at index
            // 0.
            const int index = currentCountryNumber() - 1;
            ui::Shape* marker = markerOf(r, index);
            marker->show();
            vars.destMarker = marker;
            if (r == 3 || r == 4) loadDetailMap(r);
            if (r == rules::kInsetRegion) AmericaDetail();
            loadFlag(r);
            const rules::MarkerRect& rect = w.markerRects[index];
            // An island's marker is seen on the inset: the plane flies to that place.
            const QPoint dest = rect.onInset ? rules::insetMarkerOnAmericaPanel(rect.left, rect.top)
                                             : QPoint(rect.left, rect.top);
            vars.destTop = rules::roundToInt16(dest.y(), QStringLiteral("目的地の上端"));
            vars.destLeft = rules::roundToInt16(dest.x(), QStringLiteral("目的地の左端"));
            // Needs destLeft from just above, and must run before courseSlope, which measures from
            // the picture chosen here.
            choosePlanePictures();
        }
        vars.flightSlope = courseSlope();
        vars.planeImg->show();
        enable(flightTimer_);
        enable(blinkTimer_);
    });
}

// Called for each question of a pointing try, but sets up only while the pad is hidden. On later
// questions the visible pad keeps its cross-hair, and the learner's choice about the inset stands.
void RegionMaps::showPointingMap(int selectedRegion, const rules::RegionPointing* pointing) {
    ui::guarded(window_, [&] {
        if (!core::isRegion(selectedRegion)) return;
        panels_->region(selectedRegion).setShown(true);
        PointingPad* pad = panels_->pointingPad();
        if (!pad->isVisible()) {
            pointingInset_ = true;
            pad->start(selectedRegion, pointing);
        }
        if (selectedRegion == rules::kInsetRegion) panels_->setInsetShown(pointingInset_);
    });
}

// Borrows destMarker and the blink timer from the flight's display, without starting a flight.
// endRightPlace gives both back.
void RegionMaps::blinkRightPlace(int selectedRegion, int country) {
    ui::guarded(window_, [&] {
        if (!core::isRegion(selectedRegion)) return;
        ui::Shape* marker = markerOf(selectedRegion, country - 1);
        marker->show();
        vars.destMarker = marker;
        enable(blinkTimer_);
    });
}

void RegionMaps::endRightPlace() {
    blinkTimer_->stop();
    // The blink may have stopped in either phase, so the marker is hidden whatever it showed last.
    if (vars.destMarker) vars.destMarker->hide();
    vars.destMarker = nullptr;
}

// stopFlight shows the destination marker, so takeQuestionOff has to come after it to hide that
// marker again. The question's table must still stand at the judged country, because the marker is
// found through it.
void RegionMaps::endWrongPlace(int selectedRegion) {
    stopFlight();
    parkPlane();
    takeQuestionOff(selectedRegion);
    vars.destMarker = nullptr;
    // AmericaDetail set the inset to suit the flight's destination; this brings back the learner's
    // own choice.
    if (selectedRegion == rules::kInsetRegion) panels_->setInsetShown(pointingInset_);
}

// The choice is remembered as well as applied, so that endWrongPlace can restore it after a flight
// has changed the inset.
void RegionMaps::setPointingInsetShown(bool shown) {
    pointingInset_ = shown;
    panels_->setInsetShown(shown);
}

void RegionMaps::showQuestionFlag(int selectedRegion) {
    ui::guarded(window_, [&] {
        if (core::isRegion(selectedRegion)) loadFlag(selectedRegion);
    });
}

// Finds the marker through the table's current record, so it must be called before the table moves
// on. The blink must have been stopped first, or its next tick could show the marker again.
void RegionMaps::takeQuestionOff(int selectedRegion) {
    ui::guarded(window_, [&] {
        if (core::isRegion(selectedRegion))
            markerOf(selectedRegion, currentCountryNumber() - 1)->hide();
        ui::setPicture(picFlag_, QPixmap());
    });
}

// Picks the three pictures by comparing where the previous plane stands with the destination's
// Left. The previous plane comes from parkPlane, or from prepareRegionWithMap for the first
// question.
void RegionMaps::choosePlanePictures() {
    const RegionPanelWidgets& w = panels_->region(rules::planePanel(vars.regionIndex));
    if (!vars.prevPlaneImg) noPlane();
    const rules::PlaneChoice choice =
        rules::planeImage(vars.prevPlaneImg->leftTwips(), vars.destLeft);
    vars.planeImg = w.plane(choice.planeImg);
    vars.firePlaneImg = w.plane(choice.firePlaneImg);
    vars.otherPlaneImg = w.plane(choice.otherPlaneImg);
}

// Stores the start and direction of the course in vars and returns the slope, which the caller
// stores too. flightStep rebuilds the course from these values, so they must stay unchanged during
// a flight.
float RegionMaps::courseSlope() {
    if (!vars.planeImg) noPlane();
    const rules::FlightCourse course = rules::planeCourse(
        vars.planeImg->leftTwips(), vars.planeImg->topTwips(), vars.destLeft, vars.destTop);
    vars.flightStartTop = course.startTop;
    vars.flightStartLeft = course.startLeft;
    vars.flightAlongTop = course.alongTop;
    vars.flightLeftPerTop = course.leftPerTop;
    // A flight starts where the plane stands. Only an answer resets the distance flown, so a
    // try left during or after a flight would start the next one that far off course.
    vars.flightOffset = 0;
    return course.flightSlope;
}

// Nothing but vars carries the flight from tick to tick: the offset goes into the step and its new
// value is kept for the next.
void RegionMaps::flightStep() {
    const bool stepped = ui::guarded(window_, [&] {
        if (!vars.planeImg) noPlane();
        const rules::FlightCourse course{.startLeft = vars.flightStartLeft,
                                         .startTop = vars.flightStartTop,
                                         .flightSlope = vars.flightSlope,
                                         .destLeft = vars.destLeft,
                                         .destTop = vars.destTop,
                                         .alongTop = vars.flightAlongTop,
                                         .leftPerTop = vars.flightLeftPerTop};
        const rules::FlightStep step = course.step(vars.flightOffset);
        vars.flightOffset = step.flightOffset;
        if (step.arrived) {
            // Only the flight timer stops on arrival; the marker goes on blinking until stopTimers
            // or endRightPlace. The move below still runs, so the plane takes its last position.
            flightTimer_->stop();
            if (vars.destMarker) vars.destMarker->show();
        }
        vars.planeImg->moveTwips(step.left, step.top);
    });
    // The same fault would come back at every tick: the flight ends with its first message.
    if (!stepped) flightTimer_->stop();
}

void RegionMaps::blinkMarker() {
    // The marker's own visibility: the panel around it may be hidden.
    rules::MarkerBlink blink{!vars.destMarker.isNull(),
                             vars.destMarker && !vars.destMarker->isHidden()};
    blink.tick();
    if (vars.destMarker) vars.destMarker->setVisible(blink.visible);
}

// The country number is read before the inset or picture is touched, so a missing table changes
// neither. The unguarded showDetailMap is used so that its failure also ends this procedure,
// leaving the inset as it was.
void RegionMaps::AmericaDetail() {
    ui::guarded(window_, [&] {
        vars.americaDetailShown = false;
        const int key = currentCountryNumber() - 1;
        if (rules::isInsetIsland(key)) vars.americaDetailShown = true;
        showDetailMap(rules::kInsetRegion, key);
        panels_->setInsetShown(vars.americaDetailShown);
        if (vars.americaDetailShown) enable(blinkTimer_);
    });
}

// A detail map belongs to its question: one left from an earlier try, perhaps in a panel
// that was hidden since, would stand beside the first destination of this one.
void RegionMaps::clearDetailMaps() {
    for (int r = 0; r < core::kRegionCount; ++r) {
        // A region without a detail picture has a null label here; its key is reset all the same.
        if (QLabel* detail = panels_->region(r).detail) ui::setPicture(detail, QPixmap());
        panels_->region(r).detailKey = -1;
    }
    state_.detailMapShown = false;
}

// The guarded way in: the number is read inside the guard too, so a fault in either is reported
// here and the caller goes on.
void RegionMaps::loadDetailMap(int region) {
    ui::guarded(window_, [&] { showDetailMap(region, currentCountryNumber() - 1); });
}

void RegionMaps::showDetailMap(int region, int index) {
    const QString literal = rules::detailMapLiteral(region, index);
    if (literal.isEmpty()) return;  // no detail map: the picture keeps what it showed
    RegionPanelWidgets& w = panels_->region(region);
    // The picture is loaded before the key and the flag change, so a failed load leaves both
    // describing what was there before.
    ui::setPictureResizing(w.detail, ui::loadDataMap(window_, state_.startDir, literal));
    w.detailKey = index;
    state_.detailMapShown = true;
}

// One load covers the markers of all regions, so later tries skip reading the layout.
void RegionMaps::requireMarkers() {
    if (!panels_->hasMarkers()) panels_->buildMarkers(rules::MarkerLayout::load(state_.startDir));
}

// The region itself is not checked, so callers test isRegion first. The index is: with 5 markers,
// country 6 gives index 5 and the error, whose text adds the 1 back and names number 6. Country 0
// gives index -1 and fails likewise.
ui::Shape* RegionMaps::markerOf(int region, int index) const {
    const auto& markers = panels_->region(region).markers;
    if (index < 0 || index >= int(markers.size())) {
        throw core::RuntimeError(
            core::kErrSubscript,
            QStringLiteral("%1 の国の番号 %2 にはマーカーがありません (マーカーは %3 個)。")
                .arg(core::regions()[region].caption)
                .arg(index + 1)
                .arg(markers.size()));
    }
    return markers[index];
}

// Remembers the plane just flown as the previous one, from which choosePlanePictures decides the
// next pictures. Without a current plane the previous one becomes null as well.
void RegionMaps::parkPlane() {
    vars.prevPlaneImg = vars.planeImg;
    if (vars.planeImg) vars.planeImg->hide();
    if (vars.otherPlaneImg) vars.otherPlaneImg->hide();
    if (vars.planeImg) {
        // A flight starts where its own picture stands, so the other pictures are moved to where
        // this one stopped; otherwise a change of picture would make the plane jump. The burning
        // plane also appears at this place.
        const int left = vars.planeImg->leftTwips(), top = vars.planeImg->topTwips();
        if (vars.firePlaneImg) vars.firePlaneImg->moveTwips(left, top);
        if (vars.otherPlaneImg) vars.otherPlaneImg->moveTwips(left, top);
    }
}

void RegionMaps::setBurningPlaneVisible(bool visible) {
    if (vars.firePlaneImg) vars.firePlaneImg->setVisible(visible);
}

void RegionMaps::stopTimers() {
    flightTimer_->stop();
    blinkTimer_->stop();
}

// The timers stop first, so no tick can move the plane or hide the marker afterwards. The marker
// is then shown because the blink may have left it hidden.
void RegionMaps::stopFlight() {
    stopTimers();
    if (vars.destMarker) vars.destMarker->show();
    vars.flightOffset = 0;
}

void RegionMaps::hidePlane() {
    if (vars.planeImg) vars.planeImg->hide();
    if (vars.firePlaneImg) vars.firePlaneImg->hide();
}

void RegionMaps::releasePlanePictures() {
    // Hiding has to come before forgetPlanes, which clears the pointers needed for it.
    if (vars.planeImg) vars.planeImg->hide();
    if (vars.otherPlaneImg) vars.otherPlaneImg->hide();
    forgetPlanes();
}

// Drops references only: no picture is hidden and no timer is stopped here.
void RegionMaps::releaseAll() {
    forgetPlanes();
    vars.destMarker = nullptr;
}

// Clearing a QPointer does not delete the label. Until prepareRegionWithMap sets a plane again,
// choosing pictures or a course ends in noPlane's error.
void RegionMaps::forgetPlanes() {
    vars.planeImg = nullptr;
    vars.firePlaneImg = nullptr;
    vars.otherPlaneImg = nullptr;
    vars.prevPlaneImg = nullptr;
}

// Reads the first field of the record at which the question table stands, so the result changes as
// the quiz moves that table. The number counts from 1; callers that need an index subtract 1.
int RegionMaps::currentCountryNumber() const {
    const auto& questions = try_.isRetry() ? state_.rsRetry : state_.rsRegion;
    if (!questions) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("問題の地域のテーブルが開いていません。"));
    }
    // toInt gives 0 for text that is no number, which would pass on as index -1; the flag lets the
    // error name the real cause.
    bool ok = false;
    const int number = questions->field(0).toInt(&ok);
    if (!ok) {
        throw core::RuntimeError(core::kErrOverflow,
                                 QStringLiteral("国の番号 (ID) が数値ではありません: 「%1」")
                                     .arg(core::quoted(questions->field(0).toString())));
    }
    return number;
}

// The flag procedure of a region: guarded by itself, so that a missing picture ends only the
// flag and the question goes on.
void RegionMaps::loadFlag(int region) {
    // The flag catalogue is asked with the country number itself, not with the index that markers
    // and detail maps use.
    ui::guarded(window_, [&] {
        const QString literal = flags::flagLiteral(region, currentCountryNumber());
        if (literal.isEmpty()) return;  // outside the catalogue: the panel keeps its picture
        ui::setPicture(picFlag_, ui::loadDataPicture(state_.startDir, literal));
    });
}

}  // namespace map
