// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clicks on the search window's maps: the region panels, their detail pictures and the American
// island inset. Each picture shown there has its picture of country numbers beside it
// (rules/country_index.h); a click on a pixel that holds a country of the panel's region asks
// the window to find that country by its short name, and over such a pixel the mouse cursor is
// a pointing hand and the country's short name shows as a tooltip. Sea, land of no quiz country
// and pictures without their numbers do nothing. (The main window's maps have neither: there a
// name would give the quiz away.)

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <utility>

#include "core/regions.h"
#include "rules/country_index.h"

class QLabel;
class QPoint;

namespace data {
class Recordset;
}

namespace search {

class SearchMaps;

class MapClicks : public QObject {
  public:
    // allowed: whether a click may find a country now (not during a try, where it would give
    // the answer away). find: runs the search by the short name.
    MapClicks(SearchMaps& maps, std::function<bool()> allowed,
              std::function<void(const QString& shortName)> find, QObject* parent);

    // The short name (国名2) of every country of table 全部 by region and number; leaves the
    // recordset on its first record.
    void readNames(data::Recordset& all);

    // After a picture was loaded into the region's panel, its detail picture or the inset:
    // reads the numbers beside it. The panel forgets its old numbers first, so a failure leaves
    // it inert rather than wrong. Throws core::RuntimeError naming the file.
    void loadPanelIndex(int region, const QString& startDir, const QString& pictureLiteral);
    void loadDetailIndex(int region, const QString& startDir, const QString& pictureLiteral);
    void loadInsetIndex(const QString& startDir, const QString& pictureLiteral);

    // The country under a point of one of the watched pictures: {region, number}, or number 0.
    std::pair<int, int> countryAt(const QLabel* picture, const QPoint& pos) const;
    // Its short name, or an empty string for none.
    QString shortNameAt(const QLabel* picture, const QPoint& pos) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Watched {
        int region;
        rules::CountryIndex index;
        const QLabel* underneath = nullptr;  // for an empty detail picture: the panel below it
    };
    void watch(QLabel* picture, int region, const QLabel* underneath);
    void load(QLabel* picture, int region, const QString& startDir, const QString& literal);

    SearchMaps& maps_;
    std::function<bool()> allowed_;
    std::function<void(const QString&)> find_;
    std::map<const QLabel*, Watched> pictures_;
    std::map<std::pair<int, int>, QString> names_;
    QPointer<QLabel> pressedOn_;
    std::pair<int, int> pressedCountry_{-1, 0};
};

}  // namespace search
