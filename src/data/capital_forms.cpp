// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/capital_forms.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "core/runtime_error.h"
#include "data/connection.h"

namespace data {

// Reads the further capitals of one country with a prepared query. The table is looked for first,
// so a database without it gives an empty list, while a failing query throws.
QStringList capitalForms(const Connection& db, const QString& regionTable, int id) {
    const QSqlDatabase handle = db.handle();
    if (!handle.tables().contains(kCapitalFormsTable)) return {};
    QSqlQuery query(handle);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("select 首都 from 首都の別表記 where 地域 = ? and ID = ? order by rowid"));
    // The values are bound by position: the first fills 地域, the second ID, so these calls must
    // keep the order of the statement.
    query.addBindValue(regionTable);
    query.addBindValue(id);
    if (!query.exec()) {
        throw core::RuntimeError(
            core::kErrDatabase,
            QStringLiteral("データベース ファイル %1 のテーブル %2 を読めません。")
                .arg(db.displayName(), kCapitalFormsTable));
    }
    QStringList forms;
    while (query.next()) forms << query.value(0).toString();
    return forms;
}

}  // namespace data
