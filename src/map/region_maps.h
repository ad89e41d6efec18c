#pragma once
// The map side of a question, as the quiz calls it: preparing a region for a try, showing each
// destination, taking it off after judging, and parking the plane. The region map panels with
// their markers, detail maps and the flight plug in here; the destination's flag is shown now.

#include <QPointer>

class QLabel;
class QWidget;

namespace app {
struct AppState;
struct MainState;
}  // namespace app

namespace map {

class RegionMaps {
  public:
    RegionMaps(app::AppState& state, app::MainState& vars, QWidget* window, QLabel* picFlag);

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

    // The number within its region of the current question's country.
    int currentCountryNumber() const;

  private:
    void loadFlag(int region);

    app::AppState& state_;
    app::MainState& vars_;
    QWidget* window_;
    QPointer<QLabel> picFlag_;
};

}  // namespace map
