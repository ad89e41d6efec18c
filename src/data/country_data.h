// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The country data of a run: the connection, the seven region tables (opened on first use and
// kept until shutdown), the recordset of the current region, the two in-memory work tables of
// the quiz and the search recordset.

#include <QString>
#include <array>
#include <memory>

#include "core/regions.h"
#include "data/connection.h"
#include "data/recordset.h"

namespace data {

inline constexpr int kRegionCount = core::kRegionCount;

// The region tables by Region number; the list shows 大洋州 for table オセアニア.
const std::array<QString, kRegionCount>& regionTableNames();

// The statement the search window reads table 全部 with.
inline const QString kAllCountriesQuery = QStringLiteral(
    "select ID2,地域,国名,国名2,首都,首都2,言語（公用語）,面積,対日面積比,主な宗教,建国 from 全部");

struct CountryData {
    std::unique_ptr<Connection> db;
    std::shared_ptr<Recordset> rsAsia, rsOceania, rsMiddleEast, rsEurope, rsAfrica, rsAmerica,
        rsNis;
    std::array<bool, 8> regionOpened{};  // slots 0..6 used
    std::shared_ptr<Recordset> rsRegion;
    std::shared_ptr<Recordset> rsMistakes;
    std::shared_ptr<Recordset> rsRetry;
    std::shared_ptr<Recordset> rsSearch;

    std::shared_ptr<Recordset>& regionTable(int region);
};

// Opens the connection to startDir\world.db (main window Load). Throws on failure.
void openDatabase(CountryData& data, const QString& startDir);

// Makes sure the selected region's table is open and points rsRegion at it. A table that is
// missing or lacks a field a try reads is refused with a RuntimeError before anything changes:
// its regionOpened slot stays False and rsRegion keeps what it referred to.
void rsOPEN(CountryData& data, int selectedIndex);

// Creates a new, empty in-memory work table with the fields ID, 国名, 国名2, 首都, 首都2.
std::shared_ptr<Recordset> newWorkTable();

// Replaces a work table by a new empty one, closing the old one.
void recreateWorkTable(std::shared_ptr<Recordset>& table);

// Closes every region table opened in this run and the two work tables (shutdown). Tables that
// were never made or are already closed are passed over.
void rsClose(CountryData& data);

}  // namespace data
