// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/recordset.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdint>

#include "core/quoting.h"
#include "core/runtime_error.h"
#include "data/connection.h"

namespace data {

using core::RuntimeError;

namespace {

// Copies a whole table or query into memory and serves it through a cursor. open() fills rows_ and
// openInMemory() starts with none; rebuildView() then lists in view_ the row numbers that pass the
// filter, and pos_ is a place in view_, so a field is read from pos_ through view_ to rows_.
// Loading, adding a row and filtering all go through rebuildView(), and currentChanged is emitted
// once the new state is complete. A work table needs its fields appended before openInMemory().
bool isSelectStatement(const QString& source) {
    const QString text = source.trimmed();
    // The seventh character must be white space, so a table called "selection" counts as a name.
    // The size test comes first because at(6) needs that character to exist.
    return text.size() > 6 && text.startsWith(QLatin1String("select"), Qt::CaseInsensitive) &&
           text.at(6).isSpace();
}

// The table a statement reads, for messages: "select ... from 全部" shows as 全部.
QString tableOf(const QString& source) {
    if (!isSelectStatement(source)) return source;
    // Needs a space on both sides of "from". Without a match the result is empty, and tableWord()
    // then says just テーブル.
    const int from = source.lastIndexOf(QLatin1String(" from "), -1, Qt::CaseInsensitive);
    if (from < 0) return QString();
    return source.mid(from + 6).trimmed().split(QLatin1Char(' ')).value(0);
}

QString tableWord(const QString& table) {
    return table.isEmpty() ? QStringLiteral("テーブル")
                           : QStringLiteral("テーブル「%1」").arg(table);
}

// Doubles inner quotes as SQL requires: a"b becomes "a""b".
QString quotedIdentifier(const QString& name) {
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

Recordset::FieldType typeOf(const QVariant& sample) {
    switch (sample.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return Recordset::FieldType::Integer;
        case QMetaType::Double:
            return Recordset::FieldType::Real;
        default:
            return Recordset::FieldType::Text;
    }
}

}  // namespace

Recordset::Recordset(QObject* parent) : QObject(parent) {}

// Fields and rows are gathered in locals and moved into the members at the end, so a failure on
// the way leaves the recordset closed and unchanged.
void Recordset::open(const Connection& db, const QString& source) {
    if (open_) {
        throw RuntimeError(core::kErrObjectOpen,
                           QStringLiteral("%1は既に開いています。").arg(shownName()));
    }
    QSqlDatabase handle = db.handle();
    const QString file = db.displayName();
    if (!db.isOpen()) {
        throw RuntimeError(core::kErrObjectClosed,
                           QStringLiteral("データベースに接続していないため、%1を開けません: %2")
                               .arg(tableWord(tableOf(source)), file));
    }
    QString statement = source;
    // A plain name must equal a listed table exactly, letter case included, and gets its own error
    // when absent. A select statement runs as written, so a table missing there is reported as
    // kErrDatabase.
    if (!isSelectStatement(source)) {
        if (!handle.tables().contains(source)) {
            throw RuntimeError(
                core::kErrTableNotFound,
                QStringLiteral("データベース ファイル %1 にテーブル「%2」がありません。")
                    .arg(file, source));
        }
        statement = QStringLiteral("SELECT * FROM ") + quotedIdentifier(source);
    }
    QSqlQuery query(handle);
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        throw RuntimeError(
            core::kErrDatabase,
            QStringLiteral("データベース ファイル %1 の%2を読めません。"
                           "テーブルかフィールドが足りないか、ファイルが壊れています。")
                .arg(file, tableWord(tableOf(source))));
    }
    // Taken before the first next(), so the field names are known even when the result has no
    // rows.
    const QSqlRecord record = query.record();
    std::vector<Field> fields;
    for (int i = 0; i < record.count(); ++i)
        fields.push_back({record.fieldName(i), FieldType::Text, 0});
    std::vector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(record.count());
        for (int i = 0; i < record.count(); ++i) row[i] = query.value(i);
        rows.push_back(std::move(row));
    }
    // The first row alone decides the types, which steer how matches() compares. Without rows the
    // fields stay Text.
    if (!rows.empty()) {
        for (size_t i = 0; i < fields.size(); ++i) fields[i].type = typeOf(rows.front()[int(i)]);
    }
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    source_ = source;
    readOnly_ = true;
    open_ = true;
    filter_.reset();
    rebuildView();
    emit currentChanged();
}

void Recordset::appendField(const QString& name, FieldType type, int size) {
    if (open_) {
        throw RuntimeError(core::kErrNotAllowedInContext,
                           QStringLiteral("開いている%1にはフィールド「%2」を追加できません。")
                               .arg(shownName(), name));
    }
    // fieldIndex() stops at the first name that matches without regard to case, so a second such
    // field could not be reached by name.
    for (const Field& f : fields_) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            throw RuntimeError(core::kErrNotAllowedInContext,
                               QStringLiteral("フィールド「%1」は既にあります。").arg(name));
        }
    }
    fields_.push_back({name, type, size});
}

void Recordset::openInMemory() {
    if (open_) {
        throw RuntimeError(core::kErrObjectOpen,
                           QStringLiteral("%1は既に開いています。").arg(shownName()));
    }
    if (fields_.empty()) {
        throw RuntimeError(core::kErrNotAllowedInContext,
                           QStringLiteral("フィールドのない作業テーブルは開けません。"));
    }
    rows_.clear();
    // An empty source together with readOnly_ false is how shownName() recognises a work table.
    source_.clear();
    readOnly_ = false;
    open_ = true;
    filter_.reset();
    rebuildView();
    emit currentChanged();
}

// Closing twice throws, so a caller that is not sure asks isOpen() first.
void Recordset::close() {
    requireOpen("閉じる操作");
    open_ = false;
    rows_.clear();
    view_.clear();
    filter_.reset();
    pos_ = 0;
    if (readOnly_) fields_.clear();  // an in-memory table keeps its field layout
    emit currentChanged();
}

// Does not throw on an empty view: pos_ becomes 0, and eof() and bof() are both true.
void Recordset::moveFirst() {
    requireOpen("先頭への移動");
    pos_ = 0;
    emit currentChanged();
}

void Recordset::move(int n) {
    requireOpen("レコードの移動");
    if (n == 0) return;
    // Throws for an empty view or a step further out from beyond an end. Stepping back in is
    // allowed: from behind the last record, move(-1) makes that record current.
    if (view_.empty() || (n > 0 && eof()) || (n < 0 && bof())) requireCurrent();
    // Overlong steps stop just outside the records. With 3 records and pos_ 1, move(5) aims at 6
    // and ends at 3, while move(-5) aims at -4 and ends at -1.
    const long target = long(pos_) + n;
    pos_ = int(std::clamp<long>(target, -1, long(view_.size())));
    emit currentChanged();
}

// Leaving the last record succeeds and makes eof() true; the call after that throws. Unlike
// move(1), it also throws before the first record, since requireCurrent() refuses both ends.
void Recordset::moveNext() {
    requireOpen("次のレコードへの移動");
    requireCurrent();
    ++pos_;
    emit currentChanged();
}

bool Recordset::eof() const {
    // The cast matters when pos_ is -1: compared with an unsigned size, -1 would turn into a huge
    // number and eof() would be true before the first record.
    return !open_ || view_.empty() || pos_ >= int(view_.size());
}
bool Recordset::bof() const {
    return !open_ || view_.empty() || pos_ < 0;
}

// Counts the records that pass the filter, not the rows held.
int Recordset::recordCount() const {
    requireOpen("件数の確認");
    return int(view_.size());
}

int Recordset::fieldCount() const {
    requireOpen("フィールドの数の確認");
    return int(fields_.size());
}

// Positions start at 0, but the message counts from 1: position 11 is reported as field 12.
QString Recordset::fieldName(int position) const {
    requireOpen("フィールドの読み取り");
    if (position < 0 || position >= int(fields_.size())) {
        throw RuntimeError(core::kErrItemNotFound,
                           QStringLiteral("%1に %2 番目のフィールドはありません。")
                               .arg(shownName())
                               .arg(position + 1));
    }
    return fields_[position].name;
}

QVariant Recordset::field(int position) const {
    requireOpen("フィールドの読み取り");
    if (position < 0 || position >= int(fields_.size())) {
        throw RuntimeError(core::kErrItemNotFound,
                           QStringLiteral("%1に %2 番目のフィールドはありません。")
                               .arg(shownName())
                               .arg(position + 1));
    }
    requireCurrent();
    // With rows 0, 2 and 5 in view_, pos_ 1 reads row 2.
    return rows_[view_[pos_]][position];
}

QVariant Recordset::field(const QString& name) const {
    requireOpen("フィールドの読み取り");
    // Looked up before a current record is required, so an unknown name is reported as such even
    // when the table is empty.
    const int index = fieldIndex(name);
    requireCurrent();
    return rows_[view_[pos_]][index];
}

void Recordset::setFilter(const QString& fieldName, const QVariant& literal) {
    requireOpen("絞り込み");
    // An unknown field throws before filter_ is assigned, so the earlier filter stays in force.
    filter_ = Filter{fieldIndex(fieldName), literal};
    rebuildView();
    emit currentChanged();
}

void Recordset::clearFilter() {
    requireOpen("絞り込みの解除");
    filter_.reset();
    rebuildView();
    emit currentChanged();
}

void Recordset::addRow(const std::vector<std::pair<QString, QVariant>>& values) {
    requireOpen("行の追加");
    if (readOnly_) {
        throw RuntimeError(
            core::kErrNotAllowedInContext,
            QStringLiteral("%1は読み取り専用のため、行を追加できません。").arg(shownName()));
    }
    // The row is completed before it joins rows_, so an unknown field or a refused value leaves
    // the table as it was. If a name is given twice, the later value stays.
    QVector<QVariant> row(int(fields_.size()));
    for (const auto& [name, value] : values) {
        const int index = fieldIndex(name);
        row[index] = checkedValue(fields_[index], value);
    }
    rows_.push_back(std::move(row));
    // This puts pos_ back to 0, so the new row has to be searched for afterwards.
    rebuildView();
    const int added = int(rows_.size()) - 1;
    const auto it = std::find(view_.begin(), view_.end(), added);
    // If rows 1 and 3 pass the filter and 3 is the new one, pos_ becomes 1. A new row that the
    // filter hides is still stored, but pos_ goes behind the last record and eof() is true.
    pos_ = it == view_.end() ? int(view_.size()) : int(it - view_.begin());
    emit currentChanged();
}

void Recordset::requireOpen(const char* operation) const {
    if (!open_) {
        throw RuntimeError(core::kErrObjectClosed,
                           QStringLiteral("%1が閉じているため、%2はできません。")
                               .arg(shownName(), QString::fromUtf8(operation)));
    }
}

void Recordset::requireCurrent() const {
    if (eof() || bof()) {
        throw RuntimeError(core::kErrNoCurrentRecord,
                           QStringLiteral("%1に読む位置のレコードがありません"
                                          " (最初のレコードより前か、最後のレコードより後です)。")
                               .arg(shownName()));
    }
}

bool Recordset::hasField(const QString& name) const {
    return std::any_of(fields_.begin(), fields_.end(), [&](const Field& f) {
        return f.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

int Recordset::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    }
    throw RuntimeError(core::kErrItemNotFound,
                       QStringLiteral("%1にフィールド「%2」がありません。").arg(shownName(), name));
}

QString Recordset::shownName() const {
    // In-memory tables are the quiz's work tables; they have no source to name.
    if (source_.isEmpty() && !readOnly_) return QStringLiteral("作業テーブル");
    // close() keeps source_, so a closed snapshot can still be named in a message.
    return tableWord(tableOf(source_));
}

bool Recordset::matches(const QVector<QVariant>& row) const {
    const QVariant& value = row[filter_->field];
    const QVariant& literal = filter_->literal;
    // A null equals nothing, not even another null, so filtering by a null literal gives an empty
    // view.
    if (value.isNull() || literal.isNull()) return false;
    // In a number field the literal "5.0" matches 5, because both sides are compared as numbers.
    // In a text field, or when either side is no number, the texts must be identical, including
    // letter case.
    if (fields_[filter_->field].type != FieldType::Text) {
        bool ok1 = false, ok2 = false;
        const double a = value.toDouble(&ok1), b = literal.toDouble(&ok2);
        if (ok1 && ok2) return a == b;
    }
    return value.toString() == literal.toString();
}

// Emits nothing itself; callers emit currentChanged after it, once pos_ has its final value.
void Recordset::rebuildView() {
    view_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!filter_ || matches(rows_[i])) view_.push_back(int(i));
    }
    pos_ = 0;
}

// Turns a value into the field's type or throws, always with kErrValueTooLong, whichever check
// fails. Null passes for every type and is stored as an empty QVariant.
QVariant Recordset::checkedValue(const Field& field, const QVariant& value) const {
    if (value.isNull()) return QVariant();
    switch (field.type) {
        case FieldType::Integer: {
            bool ok = false;
            const qlonglong number = value.toLongLong(&ok);
            // Limits integers to 32 bits: 2147483647 is accepted, 2147483648 is refused.
            if (!ok || number < INT32_MIN || number > INT32_MAX) {
                throw RuntimeError(
                    core::kErrValueTooLong,
                    QStringLiteral("フィールド「%1」に整数でない値「%2」は入れられません。")
                        .arg(field.name, core::quoted(value.toString())));
            }
            return QVariant(int(number));
        }
        case FieldType::Real: {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok) {
                throw RuntimeError(
                    core::kErrValueTooLong,
                    QStringLiteral("フィールド「%1」に数値でない値「%2」は入れられません。")
                        .arg(field.name, core::quoted(value.toString())));
            }
            return QVariant(number);
        }
        case FieldType::Text: {
            const QString text = value.toString();
            // Size 0 means no limit. The length is counted in QString's UTF-16 units, so a
            // character outside the basic plane counts as two.
            if (field.size > 0 && text.size() > field.size) {
                throw RuntimeError(
                    core::kErrValueTooLong,
                    QStringLiteral("フィールド「%1」には %2 文字までしか入りません: %3")
                        .arg(field.name)
                        .arg(field.size)
                        .arg(core::quoted(text)));
            }
            return QVariant(text);
        }
    }
    return value;
}

}  // namespace data
