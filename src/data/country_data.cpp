// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/country_data.h"

#include "core/paths.h"
#include "core/runtime_error.h"
#include "data/schema.h"

namespace data {

// Manages the recordsets of a run: openDatabase makes the connection, rsOPEN loads a region's
// table when it is first selected, and rsClose lets the tables go at shutdown. regionOpened[i] is
// set only once table i has been opened and checked. rsRegion shares the recordset in the region's
// slot, so a move or filter made through one shows in the other.
const std::array<QString, kRegionCount>& regionTableNames() {
    static const std::array<QString, kRegionCount> names = [] {
        std::array<QString, kRegionCount> tables;
        for (int i = 0; i < kRegionCount; ++i) tables[i] = core::regions()[i].table;
        return tables;
    }();
    return names;
}

// Returns the slot itself by reference, so rsOPEN can store a table in it and rsClose can empty
// it.
std::shared_ptr<Recordset>& CountryData::regionTable(int region) {
    switch (region) {
        case 0:
            return rsAsia;
        case 1:
            return rsOceania;
        case 2:
            return rsMiddleEast;
        case 3:
            return rsEurope;
        case 4:
            return rsAfrica;
        case 5:
            return rsAmerica;
        case 6:
            return rsNis;
        default:
            break;
    }
    throw core::RuntimeError(core::kErrSubscript,
                             QStringLiteral("地域番号 %1 はありません。").arg(region));
}

void openDatabase(CountryData& data, const QString& startDir) {
    // If open() throws, data.db stays set but closed; a later rsOPEN of an unopened region then
    // fails in Recordset::open, not at the null check.
    data.db = std::make_unique<Connection>();
    data.db->setDataSource(core::resolveDataPath(startDir, kDatabaseLiteral));
    data.db->open();
}

void rsOPEN(CountryData& data, int selectedIndex) {
    for (int i = 0; i < kRegionCount; ++i) {
        // A region opened before is skipped and reused with the position and filter it was left
        // with. An index outside 0 to 6 opens nothing and leaves rsRegion empty.
        if (!data.regionOpened[i] && selectedIndex == i) {
            if (!data.db) {
                throw core::RuntimeError(
                    core::kErrObjectClosed,
                    QStringLiteral(
                        "データベースが開いていないため、地域のテーブル「%1」を開けません。")
                        .arg(regionTableNames()[i]));
            }
            auto table = std::make_shared<Recordset>();
            table->open(*data.db, regionTableNames()[i]);
            // Checked before the table is kept: an incomplete table never becomes a try's region,
            // so the try start stops with the message instead of failing at the first question.
            requireQuizFields(*table, regionTableNames()[i], *data.db);
            data.regionTable(i) = table;
            data.regionOpened[i] = true;
        }
    }
    data.rsRegion.reset();
    if (core::isRegion(selectedIndex)) data.rsRegion = data.regionTable(selectedIndex);
}

std::shared_ptr<Recordset> newWorkTable() {
    auto table = std::make_shared<Recordset>();
    table->appendField(QStringLiteral("ID"), Recordset::FieldType::Integer);
    // The 50 is a limit that addRow enforces: a longer text throws and is not cut.
    for (const char* name : {"国名", "国名2", "首都", "首都2"})
        table->appendField(QString::fromUtf8(name), Recordset::FieldType::Text, 50);
    table->openInMemory();
    return table;
}

void recreateWorkTable(std::shared_ptr<Recordset>& table) {
    // Whoever still shares the old recordset keeps that closed object; only this slot gets the new
    // one.
    if (table && table->isOpen()) table->close();
    table = newWorkTable();
}

void rsClose(CountryData& data) {
    // A table that was never made (a Load that failed) or is already closed needs no closing:
    // shutdown after a failed start ends quietly.
    const auto closeIfOpen = [](const std::shared_ptr<Recordset>& table) {
        if (table && table->isOpen()) table->close();
    };
    for (int i = 0; i < kRegionCount; ++i) {
        if (data.regionOpened[i]) {
            std::shared_ptr<Recordset>& table = data.regionTable(i);
            closeIfOpen(table);
            table.reset();
        }
    }
    closeIfOpen(data.rsRetry);
    closeIfOpen(data.rsMistakes);
    data.rsRetry.reset();
    data.rsMistakes.reset();
    // rsRegion points to one of the region tables handled above, so it is released without a
    // second close.
    data.rsRegion.reset();
}

}  // namespace data
