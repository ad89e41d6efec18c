// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recordset: a static, read-only snapshot of a database table or query in table order, or an
// in-memory table with appended fields that accepts new rows. It has a current record that
// moves, a record count known at once, fields by position or by name (ignoring letter case),
// and a filter of the form field = literal. Controls can be bound to a field of the current
// record (see binding.h): every change of the current record is announced.
//
// An operation that the recordset cannot carry out in its present state throws
// core::RuntimeError with a Japanese description.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>
#include <vector>

namespace data {

class Connection;

class Recordset : public QObject {
    Q_OBJECT
  public:
    enum class FieldType { Integer, Text, Real };

    explicit Recordset(QObject* parent = nullptr);

    // Opens a snapshot of a table (by name) or of a SELECT statement over the connection.
    // The first record is current.
    void open(const Connection& db, const QString& source);

    // Before openInMemory: adds a field. Text fields hold at most size characters.
    void appendField(const QString& name, FieldType type, int size = 0);
    // Opens an empty in-memory table with the appended fields.
    void openInMemory();

    void close();
    bool isOpen() const { return open_; }
    bool isReadOnly() const { return readOnly_; }
    const QString& source() const { return source_; }

    void moveFirst();
    void move(int n);
    void moveNext();
    bool eof() const;
    bool bof() const;
    int recordCount() const;

    int fieldCount() const;
    QString fieldName(int position) const;
    QVariant field(int position) const;
    QVariant field(const QString& name) const;
    // Whether the table has a field of this name (ignoring letter case); open or not.
    bool hasField(const QString& name) const;

    // Keeps only the records whose field equals the literal exactly; the first is current.
    // The literal is a value, never part of a query.
    void setFilter(const QString& fieldName, const QVariant& literal);
    void clearFilter();
    bool isFiltered() const { return filter_.has_value(); }

    // Adds a row to an in-memory table; fields not named stay empty. The new row is current.
    void addRow(const std::vector<std::pair<QString, QVariant>>& values);

  signals:
    // The current record changed (a move, a filter, a new row, opening or closing).
    void currentChanged();

  private:
    struct Field {
        QString name;
        FieldType type;
        int size;
    };
    struct Filter {
        int field;
        QVariant literal;
    };

    // The table as a message names it: テーブル「アジア」, 作業テーブル.
    QString shownName() const;
    // operation: what was asked, as a Japanese noun phrase for the message.
    void requireOpen(const char* operation) const;
    void requireCurrent() const;
    int fieldIndex(const QString& name) const;
    bool matches(const QVector<QVariant>& row) const;
    void rebuildView();
    QVariant checkedValue(const Field& field, const QVariant& value) const;

    std::vector<Field> fields_;
    std::vector<QVector<QVariant>> rows_;
    std::vector<int> view_;  // indexes into rows_ that pass the filter, in table order
    int pos_ = 0;            // -1 before the first record, view_.size() after the last
    bool open_ = false;
    bool readOnly_ = true;
    QString source_;
    std::optional<Filter> filter_;
};

}  // namespace data
