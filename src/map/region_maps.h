#pragma once
// The map side of a question, as the quiz calls it: preparing a region for a try, showing each
// destination, taking it off after judging, and parking the plane. The region map panels with
// their markers, detail maps and the flight plug in here; the destination's flag is shown now.

#include <QPointer>

class QLabel;
class QTimer;
class QWidget;

namespace quiz {
struct AppState;
struct MainState;
}  // namespace quiz

namespace map {

// The main window's map variables: the panel in use, the plane pictures of the current and the
// previous flight, the destination marker and the course of the flight.
struct MapState {
    qint16 regionIndex = 0;
    QPointer<QLabel> planeImg, prevPlaneImg, firePlaneImg, otherPlaneImg;
    QPointer<QWidget> destMarker;
    qint16 destLeft = 0, destTop = 0;
    qint16 flightStartLeft = 0, flightStartTop = 0;
    float flightSlope = 0.0f;
    qint16 flightOffset = 0;
    bool americaDetailShown = false;
};

class RegionMaps {
  public:
    // Timer1 moves the plane, Timer2 blinks the destination marker.
    RegionMaps(quiz::AppState& state, const quiz::MainState& quizVars, QWidget* window,
               QLabel* picFlag, QTimer* Timer1, QTimer* Timer2);

    // Hides the flag panel and every map panel.
    void Picerase();
    // Prepares the selected region for a try with map, opening its table through rsOPEN unless
    // the try repeats mistakes only.
    void ketteisub(int selectedRegion);
    // Prepares the selected region for the flag quiz without map.
    void ketteisub2(int selectedRegion);
    // Shows the destination of the current question (with map / flag only).
    void map(int selectedRegion);
    void map2(int selectedRegion);
    // Takes the destination of the question just judged off the display.
    void maperase(int selectedRegion);
    // Takes the plane off the map where it stopped; the burning plane shows there when asked.
    void parkPlane();
    void setBurningPlaneVisible(bool visible);
    // Ends the flight and the blink: both timers stop.
    void stopTimers();
    // Hides the plane pictures of the last flight and lets go of them.
    void releasePlanePictures();
    // Takes every picture reference and the marker reference (shutdown).
    void releaseAll();

    // The number within its region of the current question's country.
    int currentCountryNumber() const;

    MapState vars;

  private:
    void loadFlag(int region);

    quiz::AppState& state_;
    const quiz::MainState& quiz_;
    QWidget* window_;
    QPointer<QLabel> picFlag_;
    QTimer* Timer1_;
    QTimer* Timer2_;
};

}  // namespace map
