// SPDX-License-Identifier: GPL-3.0-or-later
// The work tables of a try are in-memory recordsets that are filtered by field = literal with
// values taken from the data. The input is read as a script of operations on one table; any
// exception but core::RuntimeError escapes and counts as a crash. After every step the
// recordset must agree with what was added, and after every filter with the rows it kept.

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QVariant>
#include <QVector>
#include <cmath>
#include <vector>

#include "core/runtime_error.h"
#include "data/recordset.h"
#include "fuzz_check.h"

using data::Recordset;

namespace {

using Row = QVector<QVariant>;

// someName() draws from these both when fields are declared and when they are looked up, so a
// script can declare one name twice or ask for one that was never declared. Its index range 0 to 3
// must follow the length of this array.
const QString kNames[] = {QStringLiteral("国名"), QStringLiteral("Capital"), QStringLiteral("id"),
                          QStringLiteral("Ｘ")};

QString someText(FuzzedDataProvider& in) {
    return QString::fromUtf8(in.ConsumeRandomLengthString(12));
}

// Covers null, the number types, bool and text. The numerals "-3" to "3" are text that also reads
// as a number, the case where text and number comparison can part ways.
QVariant someValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return QVariant();
        case 1:
            return QVariant(in.ConsumeIntegral<int>());
        case 2:
            return QVariant(qlonglong(in.ConsumeIntegral<int64_t>()));
        case 3:
            return QVariant(in.ConsumeFloatingPoint<double>());
        case 4:
            return QVariant(in.ConsumeBool());
        case 5:
            return QVariant(QString::number(in.ConsumeIntegralInRange(-3, 3)));
        case 6:
            return QVariant(QString());  // empty but not null
        default:
            return QVariant(someText(in));
    }
}

// A field name as a caller might spell it: a known one, in other letter case, or unknown.
QString someName(FuzzedDataProvider& in) {
    const QString& name = kNames[in.ConsumeIntegralInRange(0, 3)];
    // Two of the four outcomes leave the name as it is. The added space makes a name that no
    // declared field has, unless a field was itself declared with that space.
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return name.toUpper();
        case 1:
            return name + QLatin1Char(' ');
        default:
            return name;
    }
}

// Bool is left out on purpose: expected() judges a bool literal more loosely than a number.
bool isNumberType(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double;
}

// Whether a row holding value must, must not, or may either way be kept by field = literal.
enum class Expect { Keep, Drop, Either };
// Works out the verdict from the field type, the value as the recordset returned it and the
// literal, without asking the filter itself. Null matches nothing, not even null.
Expect expected(Recordset::FieldType type, const QVariant& value, const QVariant& literal) {
    if (value.isNull() || literal.isNull()) return Expect::Drop;
    if (type == Recordset::FieldType::Text)
        return value.toString() == literal.toString() ? Expect::Keep : Expect::Drop;
    const double number = value.toDouble();
    if (std::isnan(number)) return Expect::Either;
    // Both sides are compared as doubles, so a 64-bit literal 9007199254740993 counts as equal to
    // a stored 9007199254740992.
    if (isNumberType(literal)) return number == literal.toDouble() ? Expect::Keep : Expect::Drop;
    // For a stored 3 the text "3" must match; "3.0" is a number spelt differently and falls
    // through to Either, while "abc" ends as Drop.
    if (literal.typeId() == QMetaType::QString && value.toString() == literal.toString())
        return Expect::Keep;
    bool isNumber = false;
    literal.toDouble(&isNumber);
    return isNumber || literal.typeId() == QMetaType::Bool ? Expect::Either : Expect::Drop;
}

// Holds a reference to the input, so it must not outlive the provider. Between steps the recordset
// is open.
class Script {
  public:
    explicit Script(FuzzedDataProvider& in) : in_(in) {}

    void run() {
        const int fields = in_.ConsumeIntegralInRange(1, 4);
        for (int i = 0; i < fields; ++i) {
            const auto type = Recordset::FieldType(in_.ConsumeIntegralInRange(0, 2));
            const int size = in_.ConsumeIntegralInRange(0, 6);
            // A type is recorded only when the field was accepted, which keeps declaredTypes_[i]
            // in line with field i of the recordset.
            if (attempt([&] { rs_.appendField(someName(in_), type, size); }))
                declaredTypes_.push_back(type);
        }
        attempt([&] { rs_.openInMemory(); });
        // A table that refuses to open ends the script without a failure, since every later check
        // needs an open one.
        if (!rs_.isOpen()) return;
        FUZZ_CHECK(rs_.fieldCount() == int(declaredTypes_.size()));
        while (in_.remaining_bytes() > 0) step();
    }

  private:
    // Turns a refusal into false, provided it carries a message. Other exceptions pass through and
    // end the run; callers that care whether the refusal was right check the result.
    template <typename Operation>
    bool attempt(Operation operation) {
        try {
            operation();
            return true;
        } catch (const core::RuntimeError& e) {
            FUZZ_CHECK(!e.description().isEmpty());
            return false;
        }
    }

    void step() {
        switch (in_.ConsumeIntegralInRange(0, 8)) {
            case 0:
                addRow();
                break;
            case 1:
                filter(someName(in_), someValue(in_));
                break;
            case 2:
                filterByStoredValue();
                break;
            case 3:
                attempt([&] { rs_.clearFilter(); });
                break;
            case 4:
                attempt([&] { rs_.move(in_.ConsumeIntegral<int>()); });
                break;
            case 5:
                attempt([&] { rs_.moveNext(); });
                break;
            case 6:
                attempt([&] { rs_.moveFirst(); });
                break;
            case 7:
                attempt([&] { (void)rs_.field(someName(in_)); });
                break;
            default:
                // The row count starts again at zero because a reopened table must be empty.
                // declaredTypes_ stays, as the fields are expected to survive closing.
                attempt([&] { rs_.close(); });
                rowsAdded_ = 0;
                attempt([&] { rs_.openInMemory(); });
                FUZZ_CHECK(rs_.isOpen() && rs_.recordCount() == 0);
        }
        checkCurrent();
    }

    void addRow() {
        std::vector<std::pair<QString, QVariant>> values;
        const int n = in_.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < n; ++i) values.emplace_back(someName(in_), someValue(in_));
        // Names may repeat or be unknown, so a row can be refused. It then must not count, or
        // checkCurrent() would find one row too few.
        if (attempt([&] { rs_.addRow(values); })) ++rowsAdded_;
    }

    // A record is current exactly when neither end is reached, and then it can be read.
    void checkCurrent() {
        FUZZ_CHECK(rs_.isOpen());
        // A filter can only hide rows, so the count may fall below rowsAdded_ but never exceed it;
        // without a filter the two must be equal.
        FUZZ_CHECK(rs_.recordCount() <= rowsAdded_);
        if (!rs_.isFiltered()) FUZZ_CHECK(rs_.recordCount() == rowsAdded_);
        const bool current = !rs_.eof() && !rs_.bof();
        // Checked both ways: reading must work on a current record and must be refused past either
        // end.
        FUZZ_CHECK(attempt([&] { (void)rs_.field(0); }) == current);
    }

    // Reads through the cursor and leaves it at the end, so callers that need a current record
    // must move it back. The moves and reads are not wrapped in attempt(): a refusal here, even on
    // an empty table, is a failure.
    std::vector<Row> visible() {
        std::vector<Row> rows;
        rs_.moveFirst();
        while (!rs_.eof()) {
            Row row;
            for (int i = 0; i < rs_.fieldCount(); ++i) row.push_back(rs_.field(i));
            rows.push_back(row);
            rs_.moveNext();
            // Also bounds the loop: a moveNext() that stopped advancing fails here instead of
            // hanging.
            FUZZ_CHECK(rows.size() <= std::size_t(rs_.recordCount()));
        }
        FUZZ_CHECK(rows.size() == std::size_t(rs_.recordCount()));
        return rows;
    }

    void filterByStoredValue() {
        rs_.clearFilter();
        const std::vector<Row> all = visible();
        // With no rows, size() - 1 below would wrap round to a huge index.
        if (all.empty()) return;
        const Row& row = all[in_.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)];
        const int field = in_.ConsumeIntegralInRange(0, rs_.fieldCount() - 1);
        // A literal taken from the table makes a matching row likely, which made-up values seldom
        // do. A stored null is a valid pick too, and must then keep nothing.
        filter(rs_.fieldName(field), row[field]);
    }

    // The kept rows are the rows of the whole table, in table order, that the literal matches.
    void filter(const QString& name, const QVariant& literal) {
        // Any earlier filter has to go first, or the rows collected next would not be the whole
        // table.
        attempt([&] { rs_.clearFilter(); });
        const std::vector<Row> all = visible();
        int field = -1;
        for (int i = 0; i < rs_.fieldCount(); ++i) {
            if (rs_.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) field = i;
        }
        const bool accepted = attempt([&] { rs_.setFilter(name, literal); });
        // The filter must be accepted for a declared name in any letter case and refused for every
        // other name.
        FUZZ_CHECK(accepted == (field >= 0));
        if (!accepted) return;
        const std::vector<Row> kept = visible();
        std::size_t k = 0;
        for (const Row& row : all) {
            const Expect e = expected(declaredTypes_[field], row[field], literal);
            // Walks both lists in step. With rows A, B, C and kept A, C: A matches and k becomes
            // 1, B differs from C and so must not be a Keep, C matches and k becomes 2.
            if (k < kept.size() && kept[k] == row) {
                FUZZ_CHECK(e != Expect::Drop);
                ++k;
            } else {
                FUZZ_CHECK(e != Expect::Keep);
            }
        }
        // A kept row left over here was out of table order or not in the table at all.
        FUZZ_CHECK(k == kept.size());
        rs_.moveFirst();
    }

    FuzzedDataProvider& in_;
    Recordset rs_;
    std::vector<Recordset::FieldType> declaredTypes_;
    int rowsAdded_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // A fresh Script for each input, so no table state carries over from one run to the next.
    Script(in).run();
    return 0;
}
