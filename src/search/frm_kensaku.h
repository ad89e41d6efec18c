// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search window: finds one country by its short name or by its capital in table 全部 and
// shows it on its region map with a blinking marker, its detail map, its flag and its official
// name; from here the country's detail window opens. Loaded for each opening and unloaded when
// it closes.

#include <QDialog>
#include <QPointer>
#include <array>
#include <bitset>
#include <functional>
#include <memory>

#include "core/regions.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace data {
class Recordset;
}
namespace rules {
struct AppState;
}
namespace ui {
class ButtonRoles;
class Shape;
}  // namespace ui

namespace search {

class frmData;
class MapClicks;
class RegionMapButtons;
class SearchMaps;

class frmKensaku : public QDialog {
    Q_OBJECT
  public:
    // detailWindow is the detail window loaded at start-up; tryActive tells whether a try
    // runs (none when not given).
    frmKensaku(rules::AppState& state, frmData* detailWindow, QWidget* parent = nullptr,
               std::function<bool()> tryActive = {});
    ~frmKensaku() override;

    static constexpr int kClientWidth = 15420;
    static constexpr int kClientHeight = 10200;

    // Opens rsSearch afresh and shows the empty window's state.
    void Form_Load();
    // Focus into the name box, which selects the search by name.
    void Form_Activate();
    // The unload steps; they run once, however the window closes.
    void Form_Unload();

    void cmdOK_Click();
    void cmdReset_Click();
    void cmdData_Click();
    void cmdClose_Click();
    void Opt1_Click(int index);
    void Combo1_Click(int index);
    void Timer3_Timer();

    // A region button: shows the region's map with no country found (after a reset when one
    // is shown), so that a country can be found by a click on it.
    void showRegionMap(int region);
    // A click on a country of a map: the search by name for its short name, as if typed.
    void findClicked(const QString& shortName);

    // The marker that blinks, or nullptr while no country is shown.
    ui::Shape* blinkMarker() const;
    SearchMaps& maps() { return *maps_; }
    ui::ButtonRoles& roles() { return *roles_; }
    MapClicks& clicks() { return *clicks_; }
    RegionMapButtons& regionButtons() { return *regionButtons_; }

    QTimer* Timer3;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Escape closes like モード選択へ

  private:
    std::array<QRadioButton*, 2> Opt1{};
    QLineEdit* txtKunimei;
    QComboBox* Combo1;
    QLabel* lblSeisiki;
    QLineEdit* txtKuniSeisiki;
    QLineEdit* txtSyutomei;
    QLabel* picFlag;
    QPushButton* cmdOK;
    QPushButton* cmdData;
    QPushButton* cmdReset;
    QPushButton* cmdClose;
    bool tryRuns() const { return tryActive_ && tryActive_(); }
    void search();
    void showRegion(int region);
    // The region's detail-map procedure (AsiaDetail, TyutoDetail, EuropDetail, AfurikaDetail)
    // and AmericaDetail, for the country of marker index `index`; each guards itself, so the
    // search goes on after a missing picture.
    void regionDetail(int region, int index);
    void AmericaDetail(int index);
    // The region's flag procedure, guarded by itself.
    void regionFlag(int region, int index);
    void reset();
    // Reads the country numbers beside a picture just loaded; a failure is told and leaves
    // only the clicks on that picture inert.
    void loadCountryIndex(QLabel* picture, int region, const QString& literal);
    int countryNumber() const;
    data::Recordset& searchSet() const;

    rules::AppState& state_;
    std::function<bool()> tryActive_;
    QPointer<frmData> detailWindow_;
    ui::ButtonRoles* roles_;
    std::unique_ptr<SearchMaps> maps_;
    MapClicks* clicks_;
    RegionMapButtons* regionButtons_;
    QPointer<ui::Shape> blinkMarker_;
    // The regions whose panels the searches since the last reset showed.
    std::bitset<core::kRegionCount> shown_;
    bool unloaded_ = false;
};

}  // namespace search
