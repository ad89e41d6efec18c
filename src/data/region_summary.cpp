// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/region_summary.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "core/runtime_error.h"
#include "data/connection.h"

namespace data {

// Reads the region table in ID order through one forward-only query, counting its rows while it
// keeps the first country's full name and at most the asked number of short names. An empty table
// gives a count of 0 and empty names; a statement that cannot be executed throws.
RegionSummary regionSummary(const Connection& db, const QString& table, int examples) {
    const QSqlDatabase handle = db.handle();
    QSqlQuery query(handle);
    query.setForwardOnly(true);
    // The table name is one of the program's own; quoted as SQL names are.
    QString name = table;
    // Inner quotes are doubled, so a"b becomes "a""b" and stays one name.
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    if (!query.exec(QStringLiteral("select 国名2, 国名 from \"%1\" order by ID").arg(name))) {
        throw core::RuntimeError(
            core::kErrDatabase,
            QStringLiteral("データベース ファイル %1 のテーブル %2 を読めません。")
                .arg(db.displayName(), table));
    }
    RegionSummary summary;
    while (query.next()) {
        if (summary.countries == 0) summary.firstFullName = query.value(1).toString();
        if (summary.firstShortNames.size() < examples)
            summary.firstShortNames << query.value(0).toString();
        ++summary.countries;
    }
    return summary;
}

}  // namespace data
