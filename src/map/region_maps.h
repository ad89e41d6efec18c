// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map side of a question, as the quiz calls it: preparing a region's panel for a try,
// showing each destination (marker, detail map, flag, the plane's flight), taking it off after
// judging, and parking the plane where it stopped.

#include <QPointer>
#include <memory>

#include "map/map_panels.h"

class QLabel;
class QTimer;
class QWidget;

namespace rules {
struct AppState;
class RegionPointing;
class TryModel;
}  // namespace rules

namespace map {

class PlaneLabel;
class PointingPad;

// The main window's map variables: the panel in use, the plane pictures of the current and the
// previous flight, the destination marker and the course of the flight.
struct MapState {
    qint16 regionIndex = 0;
    QPointer<PlaneLabel> planeImg, prevPlaneImg, firePlaneImg, otherPlaneImg;
    QPointer<QWidget> destMarker;
    qint16 destLeft = 0, destTop = 0;
    qint16 flightStartLeft = 0, flightStartTop = 0;
    float flightSlope = 0.0f;
    qint16 flightOffset = 0;
    // A plane that starts straight above or below its destination flies along Top (see
    // FlightCourse); flightOffset then counts vertical twips.
    bool flightAlongTop = false;
    float flightLeftPerTop = 0.0f;
    bool americaDetailShown = false;
};

class RegionMaps {
  public:
    // The panels are built hidden inside `client`; `window` parents the error messages.
    // flightTimer moves the plane, blinkTimer blinks the destination marker; their ticks are to
    // be connected to flightStep and blinkMarker. The try tells which table holds the question.
    RegionMaps(rules::AppState& state, const rules::TryModel& tryModel, QWidget* window,
               QWidget* client, QLabel* picFlag, QTimer* flightTimer, QTimer* blinkTimer);
    ~RegionMaps();

    // Hides the flag panel and every map panel.
    void hideAllPanels();
    // Prepares the selected region for a try with map, opening its table through rsOPEN unless
    // the try repeats mistakes only.
    void prepareRegionWithMap(int selectedRegion);
    // Prepares the selected region for the flag quiz without map.
    void prepareRegionWithoutMap(int selectedRegion);
    // Shows the destination of the current question and starts the flight (with map), or only
    // its flag (without map).
    void showQuestionOnMap(int selectedRegion);
    void showQuestionFlag(int selectedRegion);
    // Takes the destination of the question just judged off the display.
    void takeQuestionOff(int selectedRegion);
    // Takes the plane off the map where it stopped; the burning plane shows there when asked.
    void parkPlane();
    void setBurningPlaneVisible(bool visible);
    // Ends the flight and the blink: both timers stop.
    void stopTimers();
    // An answer ends the flight where the plane is: the timers stop, the destination marker
    // shows steadily and the next flight counts its distance from 0.
    void stopFlight();
    // Hides the flying and the burning plane of the last flight; the pictures stay in use.
    void hidePlane();
    // Hides the plane pictures of the last flight and lets go of them.
    void releasePlanePictures();
    // Takes every picture reference and the marker reference (shutdown).
    void releaseAll();

    // One step of the flight; a failure stops the flight after its message.
    void flightStep();
    // The destination marker's blink.
    void blinkMarker();

    // The detail-map procedures: the current country's detail map, if it has one.
    void AsiaDetail() { loadDetailMap(0); }
    void TyutoDetail() { loadDetailMap(2); }
    void EuropDetail() { loadDetailMap(3); }
    void AfurikaDetail() { loadDetailMap(4); }
    // Also shows the island inset for an island country and hides it for any other.
    void AmericaDetail();

    // 位置当て問題: the region's map (with the inset for アメリカ) waits for a click, with no
    // marker, detail map or plane pointing at the question; pointing gives the targets.
    void showPointingMap(int selectedRegion, const rules::RegionPointing* pointing);
    // A right click: the country's marker blinks where it is until the next click.
    void blinkRightPlace(int selectedRegion, int country);
    // The blink of the last right click ends and its marker goes.
    void endRightPlace();
    // After a wrong click the plane has flown to the question's marker: it is taken off the
    // map again, and the map waits for the next question as showPointingMap left it. The
    // detail map stays open.
    void endWrongPlace(int selectedRegion);
    PointingPad* pointingPad() const { return panels_->pointingPad(); }
    // アメリカ: the island inset covers the south of the map, where five quiz countries lie
    // that it does not draw. During a pointing try it shows at first, and the learner hides and
    // shows it on demand; a flight to a mainland country hides it as it does today, and the
    // learner's choice comes back after.
    void setPointingInsetShown(bool shown);
    bool pointingInsetShown() const { return pointingInset_; }

    // The number within its region of the current question's country.
    int currentCountryNumber() const;

    const MapPanels& panels() const { return *panels_; }

    MapState vars;

  private:
    void loadFlag(int region);
    void loadDetailMap(int region);
    // Empties every region's detail picture at the start of a try.
    void clearDetailMaps();
    // The detail map of the country at `index`, if it has one; unguarded, for the caller's guard.
    void showDetailMap(int region, int index);
    void requireMarkers();
    ui::Shape* markerOf(int region, int index) const;
    // The pictures and the course of the coming flight.
    void choosePlanePictures();
    float courseSlope();
    void forgetPlanes();

    rules::AppState& state_;
    const rules::TryModel& try_;
    QWidget* window_;
    std::unique_ptr<MapPanels> panels_;
    QPointer<QLabel> picFlag_;
    QTimer* flightTimer_;
    QTimer* blinkTimer_;
    bool pointingInset_ = true;
};

}  // namespace map
