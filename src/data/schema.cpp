// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/schema.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <algorithm>

#include "core/runtime_error.h"
#include "data/connection.h"
#include "data/country_data.h"
#include "data/recordset.h"

namespace data {

namespace {

// Field names are matched as the recordsets match them: without regard to letter case.
bool sameField(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The result keeps the order of wanted, so a message lists the fields as the program orders them.
// Further fields in present do no harm.
QStringList missingFrom(const QStringList& present, const QStringList& wanted) {
    QStringList missing;
    for (const QString& field : wanted) {
        const bool found = std::any_of(present.begin(), present.end(),
                                       [&](const QString& p) { return sameField(p, field); });
        if (!found) missing << field;
    }
    return missing;
}

QString missingFieldsText(const QString& file, const QString& table, const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted << QStringLiteral("「%1」").arg(field);
    // The three texts go in with one arg call, so a %1 inside a file or table name is not taken
    // for a place to fill.
    return QStringLiteral("データベース ファイル %1 のテーブル「%2」にフィールド%3がありません。")
        .arg(file, table, quoted.join(QStringLiteral("、")));
}

QString idNotFirstText(const QString& file, const QString& table) {
    return QStringLiteral(
               "データベース ファイル %1 のテーブル「%2」の最初のフィールドが ID ではありません。"
               "国の番号は最初のフィールドから読みます。")
        .arg(file, table);
}

// The problem of one table with its fields, or an empty text.
QString fieldProblem(const QString& file, const QString& table, const QStringList& present,
                     const QStringList& wanted, bool idFirst) {
    // Missing fields come before a wrong order, so a table gives at most one text.
    const QStringList missing = missingFrom(present, wanted);
    if (!missing.isEmpty()) return missingFieldsText(file, table, missing);
    // first() needs a list that is not empty. The lists passed with idFirst contain ID, so once
    // nothing is missing, present holds at least that field.
    if (idFirst && !sameField(present.first(), QStringLiteral("ID")))
        return idNotFirstText(file, table);
    return QString();
}

QStringList fieldNames(const QSqlRecord& record) {
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    return names;
}

// The select list of a statement "select a,b,... from t", so that the check reads the same
// fields as the search window does.
QStringList selectedFields(const QString& statement) {
    // For "select a,b from t" the blank before from is at 10, so mid(6, 4) takes " a,b", and
    // trimming leaves a and b. The statement must begin with the word select, and a comma inside
    // an expression would split it.
    const int from = statement.lastIndexOf(QLatin1String(" from "), -1, Qt::CaseInsensitive);
    const QString list = statement.mid(6, from - 6);  // after "select"
    QStringList fields;
    for (const QString& field : list.split(QLatin1Char(','))) fields << field.trimmed();
    return fields;
}

}  // namespace

const QStringList& countryRecordFields() {
    // The order counts: quizFields takes its fields from the front of this list.
    static const QStringList fields = {QStringLiteral("ID"),       QStringLiteral("国名"),
                                       QStringLiteral("国名2"),    QStringLiteral("首都"),
                                       QStringLiteral("首都2"),    QStringLiteral("言語（公用語）"),
                                       QStringLiteral("面積"),     QStringLiteral("対日面積比"),
                                       QStringLiteral("主な宗教"), QStringLiteral("建国")};
    return fields;
}

const QStringList& quizFields() {
    // The first five are ID, 国名, 国名2, 首都 and 首都2. A field inserted among them would change what a
    // try demands.
    static const QStringList fields = countryRecordFields().mid(0, 5);
    return fields;
}

const QStringList& allCountriesFields() {
    static const QStringList fields = selectedFields(kAllCountriesQuery);
    return fields;
}

// Collects the problems of all the tables instead of stopping at the first one. A closed database
// or one without tables returns early with a single text, since checking table by table would add
// nothing.
QStringList schemaProblems(const Connection& db) {
    const QString file = db.displayName();
    if (!db.isOpen()) {
        return {QStringLiteral(
                    "データベース ファイル %1 が開いていないため、テーブルを確かめられません。")
                    .arg(file)};
    }
    const QSqlDatabase handle = db.handle();
    // Only real tables are listed, so a view with the right name counts as missing.
    const QStringList tables = handle.tables(QSql::Tables);
    if (tables.isEmpty()) {
        // One line instead of eight: the file is a database but holds no country data at all.
        return {QStringLiteral("データベース ファイル %1 にはテーブルが一つもありません。"
                               "国のデータが入っていません。")
                    .arg(file)};
    }
    QStringList problems;
    const auto check = [&](const QString& table, const QStringList& wanted, bool idFirst) {
        // Table names must match exactly, unlike field names. The return keeps a missing table
        // from being reported a second time for its fields.
        if (!tables.contains(table)) {
            problems << QStringLiteral("データベース ファイル %1 にテーブル「%2」がありません。")
                            .arg(file, table);
            return;
        }
        const QString problem =
            fieldProblem(file, table, fieldNames(handle.record(table)), wanted, idFirst);
        if (!problem.isEmpty()) problems << problem;
    };
    for (const QString& table : regionTableNames()) check(table, countryRecordFields(), true);
    // The search statement names its fields, so ID need not come first here.
    check(kAllCountriesTable, allCountriesFields(), false);
    return problems;
}

void requireQuizFields(const Recordset& table, const QString& tableName, const Connection& db) {
    QStringList present;
    for (int i = 0; i < table.fieldCount(); ++i) present << table.fieldName(i);
    // Asks less than schemaProblems does: a region table that lacks only 面積 is reported there but
    // passes here. The fields come from the recordset itself, and ID must be first because the
    // country's number is read by position.
    const QString problem = fieldProblem(db.displayName(), tableName, present, quizFields(), true);
    if (!problem.isEmpty()) throw core::RuntimeError(core::kErrItemNotFound, problem);
}

}  // namespace data
