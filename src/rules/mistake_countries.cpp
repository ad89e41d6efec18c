// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/mistake_countries.h"

#include "data/recordset.h"

namespace rules {

// Loads a region table into rows and maps a logged mistake text back to a row's position. The
// positions that find returns count from 0 in the list given to the constructor, and are not the
// ID field.
QVector<CountryRow> countryRowsOf(data::Connection& db, const QString& table) {
    QVector<CountryRow> rows;
    data::Recordset recordset;
    recordset.open(db, table);
    for (recordset.moveFirst(); !recordset.eof(); recordset.moveNext()) {
        rows << CountryRow{recordset.field(QStringLiteral("ID")).toInt(),
                           recordset.field(QStringLiteral("国名")).toString(),
                           recordset.field(QStringLiteral("国名2")).toString(),
                           recordset.field(QStringLiteral("首都")).toString(),
                           recordset.field(QStringLiteral("首都2")).toString()};
    }
    return rows;
}

MistakeCountries::MistakeCountries(const QVector<CountryRow>& countries) {
    // insert overwrites, so walking backwards leaves the lowest index: a name in rows 2 and 7 is
    // stored as 7, then as 2.
    for (int i = int(countries.size()) - 1; i >= 0; --i) {  // the first of equal names wins
        const CountryRow& c = countries[i];
        for (const QString& n : {c.name, c.shortName})
            if (!n.isEmpty()) byName_.insert(n, i);
        for (const QString& n : {c.capital, c.capital2})
            if (!n.isEmpty()) byCapital_.insert(n, i);
    }
}

int MistakeCountries::find(const QString& mistake) const {
    const qsizetype tab = mistake.indexOf(QLatin1Char('\t'));
    const QString name = tab < 0 ? mistake : mistake.left(tab);
    // The name decides first; the capital after the tab is tried only when the name is unknown.
    if (const auto it = byName_.constFind(name); it != byName_.cend()) return *it;
    if (tab >= 0) {
        if (const auto it = byCapital_.constFind(mistake.mid(tab + 1)); it != byCapital_.cend())
            return *it;
    }
    return -1;
}

}  // namespace rules
