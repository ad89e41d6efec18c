// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Further forms of a capital in common use (table 首都の別表記 of world.db: 地域, ID, 首都),
// accepted as 首都2 is: a country record has room for two forms only. A world folder whose
// database has no such table simply has no further forms.

#include <QString>
#include <QStringList>

namespace data {

class Connection;

inline const QString kCapitalFormsTable = QStringLiteral("首都の別表記");

// The further forms of the capital of country id of the region table, in table order. Throws
// RuntimeError naming the file when the table is there but cannot be read.
QStringList capitalForms(const Connection& db, const QString& regionTable, int id);

}  // namespace data
