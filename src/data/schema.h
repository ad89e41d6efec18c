// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program needs of the country database: the seven region tables with the fields of a
// country record, and table 全部 with the fields the search statement reads. Checking them when
// the database is opened tells the learner at once which table or field a broken world.db lacks,
// instead of a failure later in every try.

#include <QString>
#include <QStringList>

namespace data {

class Connection;
class Recordset;

inline const QString kAllCountriesTable = QStringLiteral("全部");

// The fields of a country record in the order of the region tables; ID comes first.
const QStringList& countryRecordFields();
// The fields a try reads from a region table: ID (by position) and the names and capitals.
const QStringList& quizFields();
// The fields the search statement (kAllCountriesQuery) reads from table 全部, in its order.
const QStringList& allCountriesFields();

// The problems of the open database, one Japanese text per missing table or per table with
// missing fields, each naming the file and the table. Empty when everything is there.
QStringList schemaProblems(const Connection& db);

// Refuses a region table of db that lacks a field a try reads, or whose first field is not ID,
// with a RuntimeError naming the file, the table and the fields.
void requireQuizFields(const Recordset& table, const QString& tableName, const Connection& db);

}  // namespace data
