// SPDX-License-Identifier: GPL-3.0-or-later
// Recordset operations on real SQLite files and on in-memory tables.

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "core/runtime_error.h"
#include "data/connection.h"
#include "data/country_data.h"
#include "data/recordset.h"
#include "support/test_world.h"
#include "ui/binding.h"

using data::Recordset;
using testing_world::TestWorld;

namespace {

// Checks Recordset in both its forms: read-only, opened from a table or query of world.db through
// a Connection, and writable, as an in-memory work table. The init slot builds a fresh world and
// connection before each test function and data row, and cleanup removes them, so a test may
// rewrite the data freely. Error cases go through errorNumberOf, which runs an operation and
// returns 0 if nothing is thrown, otherwise the number of the RuntimeError. An error without a
// description gives -1, so a blank message fails the comparison too.
int errorNumberOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const core::RuntimeError& e) {
        if (e.description().isEmpty()) return -1;
        return e.number();
    }
    return 0;
}

}  // namespace

class TestRecordset : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    // The connection uses a file of world, so it has to go first: cleanup resets it before world,
    // and being declared later gives the same order on destruction.
    std::unique_ptr<data::Connection> db;

  private slots:
    void init() {
        world = std::make_unique<TestWorld>();
        db = std::make_unique<data::Connection>();
        db->setDataSource(world->file("\\world.db"));
        db->open();
    }
    void cleanup() {
        db.reset();
        world.reset();
    }

    void tableSnapshotInTableOrderWithMoves() {
        Recordset rs;
        rs.open(*db, QStringLiteral("アジア"));
        QVERIFY(rs.isReadOnly());
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.field(0).toInt(), 1);  // the first record is current
        QCOMPARE(rs.field(QStringLiteral("国名2")).toString(), QStringLiteral("日本"));
        QCOMPARE(rs.field(QStringLiteral("id")).toInt(), 1);  // names ignore letter case
        // From the first of four records, move(2) lands on the third and moveNext on the fourth.
        // The last record is not yet the end; eof turns true only with one more moveNext.
        rs.move(2);
        QCOMPARE(rs.field(QStringLiteral("国名2")).toString(), QStringLiteral("モンゴル"));
        rs.moveNext();
        QCOMPARE(rs.field(0).toInt(), 4);
        QVERIFY(!rs.eof());
        rs.moveNext();
        QVERIFY(rs.eof());
        rs.moveFirst();
        rs.move(10);  // past the end: at the end, no error
        QVERIFY(rs.eof());
        rs.moveFirst();
        QCOMPARE(rs.field(QStringLiteral("首都")).toString(), QStringLiteral("東京"));
        QCOMPARE(rs.fieldName(5), QStringLiteral("言語（公用語）"));
    }

    void selectStatementOfAllCountries() {
        Recordset rs;
        rs.open(*db, data::kAllCountriesQuery);
        QCOMPARE(rs.fieldCount(), 11);
        QCOMPARE(rs.fieldName(0), QStringLiteral("ID2"));
        // The terms are the row counts of the seven regions, beginning with the 4 of アジア; the
        // query must return all 21 countries.
        QCOMPARE(rs.recordCount(), 4 + 2 + 3 + 3 + 3 + 3 + 3);
        QCOMPARE(rs.field(QStringLiteral("地域")).toString(), QStringLiteral("アジア"));
    }

    // Each row drives one run of filterIsALiteralValue: stored becomes a country's name, typed is
    // the filter value, and expected is the number of records that must match.
    void filterIsALiteralValue_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << "コートジボワール"
                               << "コートジボワール" << 1;
        // Pasted between single quotes into a condition, the apostrophe would end the literal
        // after the O; as a plain value it has to match itself.
        QTest::newRow("single quote") << "O'Brien"
                                      << "O'Brien" << 1;
        QTest::newRow("double quote") << "say \"hi\""
                                      << "say \"hi\"" << 1;
        // Pasted into a quoted condition, this text would make it true for all rows; compared as a
        // value it equals no name.
        QTest::newRow("quote never widens") << "日本"
                                            << "' OR '1'='1" << 0;
        QTest::newRow("no trimming") << "日本"
                                     << "日本 " << 0;
        // The half-width form is four code points against three in the stored name, so to the
        // filter it is a different string although it reads the same.
        QTest::newRow("no width folding") << "カナダ"
                                          << "ｶﾅﾀﾞ" << 0;
        QTest::newRow("empty matches nothing") << "日本"
                                               << "" << 0;
    }
    void filterIsALiteralValue() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        // 別の国 equals none of the typed values, so the unfiltered count of 2 differs from all
        // expected results and a filter that did nothing would be noticed.
        world->setRegion(0, {{"国", stored, "首都", "首都"}, {"国2", "別の国", "首都2", "首都2"}});
        Recordset rs;
        rs.open(*db, QStringLiteral("アジア"));
        // A matching row is the first record, so setFilter has to look through the whole table and
        // not just onward from the current position.
        rs.move(1);
        rs.setFilter(QStringLiteral("国名2"), typed);
        QCOMPARE(rs.recordCount(), expected);
        QVERIFY(rs.isFiltered());
        // With a hit, the match is the current record. Without one the recordset is empty, which
        // shows as eof and bof both being true.
        if (expected)
            QCOMPARE(rs.field(QStringLiteral("国名2")).toString(), stored);
        else
            QVERIFY(rs.eof() && rs.bof());
        rs.clearFilter();
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.field(0).toInt(), 1);  // the first record is current again
    }

    void inMemoryTableKeepsRowsInOrder() {
        auto table = data::newWorkTable();
        QVERIFY(!table->isReadOnly());
        QCOMPARE(table->recordCount(), 0);
        QVERIFY(table->eof() && table->bof());
        // The IDs descend, 7 and then 3, so reading them back in this order shows insertion order
        // and not sorting.
        table->addRow({{"ID", 7}, {"国名", "B国"}, {"国名2", "B"}});
        // Field names ignore letter case here as well, and a field left out of the row, such as
        // 首都, reads back as null.
        table->addRow({{"id", 3}, {"国名2", "A"}});
        QCOMPARE(table->recordCount(), 2);
        table->moveFirst();
        QCOMPARE(table->field(QStringLiteral("国名2")).toString(), QStringLiteral("B"));
        QCOMPARE(table->fieldName(4), QStringLiteral("首都2"));
        table->moveNext();
        QCOMPARE(table->field(0).toInt(), 3);
        QVERIFY(table->field(QStringLiteral("首都")).isNull());
        table->close();
        QVERIFY(!table->isOpen());
        table->openInMemory();  // reopened: same fields, no rows
        QCOMPARE(table->recordCount(), 0);
        QCOMPARE(table->fieldCount(), 5);
    }

    void badStatesRaiseClearErrors() {
        Recordset rs;
        QCOMPARE(errorNumberOf([&] { rs.moveFirst(); }), int(core::kErrObjectClosed));
        QCOMPARE(errorNumberOf([&] { rs.recordCount(); }), int(core::kErrObjectClosed));
        QCOMPARE(errorNumberOf([&] { rs.open(*db, QStringLiteral("無い表")); }),
                 int(core::kErrTableNotFound));
        // This open also shows that the failed one before it left the recordset closed; otherwise
        // it would raise kErrObjectOpen, as the next one does.
        rs.open(*db, QStringLiteral("NIS"));
        QCOMPARE(errorNumberOf([&] { rs.open(*db, QStringLiteral("NIS")); }),
                 int(core::kErrObjectOpen));
        QCOMPARE(errorNumberOf([&] { rs.field(QStringLiteral("人口")); }),
                 int(core::kErrItemNotFound));
        QCOMPARE(errorNumberOf([&] { rs.field(99); }), int(core::kErrItemNotFound));
        // A recordset opened from the database takes neither new rows nor new fields; both
        // attempts give the same error.
        QCOMPARE(errorNumberOf([&] {
                     rs.addRow({{"ID", 1}});
                 }),
                 int(core::kErrNotAllowedInContext));
        QCOMPARE(errorNumberOf([&] { rs.appendField("X", Recordset::FieldType::Text, 5); }),
                 int(core::kErrNotAllowedInContext));
        // Moving past the last record is no error in itself, but reading a field or moving on from
        // there is, so a loop has to test eof before moveNext.
        rs.move(3);
        QVERIFY(rs.eof());
        QCOMPARE(errorNumberOf([&] { rs.field(0); }), int(core::kErrNoCurrentRecord));
        QCOMPARE(errorNumberOf([&] { rs.moveNext(); }), int(core::kErrNoCurrentRecord));

        auto work = data::newWorkTable();
        // 国名 takes 50 characters: 51 are refused here and exactly 50 are accepted below.
        // Characters are counted, not bytes, since 50 of あ already take 150 bytes in UTF-8.
        QCOMPARE(errorNumberOf([&] {
                     work->addRow({{"国名", QString(51, QChar(u'あ'))}});
                 }),
                 int(core::kErrValueTooLong));
        // Text that is no number, put into the ID field, is reported under the same error number
        // as a text that is too long.
        QCOMPARE(errorNumberOf([&] {
                     work->addRow({{"ID", "いち"}});
                 }),
                 int(core::kErrValueTooLong));
        QCOMPARE(work->recordCount(), 0);  // a refused row is not half added
        QCOMPARE(errorNumberOf([&] { work->addRow({{"国名", QString(50, QChar(u'あ'))}}); }), 0);
    }

    void errorsNameTheTableAndFile() {
        Recordset rs;
        try {
            rs.open(*db, QStringLiteral("無い表"));
            QFAIL("no error");
        } catch (const core::RuntimeError& e) {
            QVERIFY(e.description().contains(QStringLiteral("無い表")));
            QVERIFY(e.description().contains(QStringLiteral("world.db")));
        }
    }

    void boundControlsFollowEveryMove() {
        Recordset rs;
        rs.open(*db, QStringLiteral("アジア"));
        QLabel label;
        QLineEdit box;
        // Binding fills the control from the current record at once, without waiting for a move.
        ui::bindControl(&label, &rs, QStringLiteral("国名2"));
        ui::bindControl(&box, &rs, QStringLiteral("首都2"));
        QCOMPARE(label.text(), QStringLiteral("日本"));
        QCOMPARE(box.text(), QStringLiteral("とうきょう"));
        rs.move(1);
        QCOMPARE(label.text(), QStringLiteral("中国"));
        QCOMPARE(box.text(), QStringLiteral("ペキン"));
        // The filter changes the current record from the second to the third, and the controls
        // must follow although no move was called.
        rs.setFilter(QStringLiteral("国名2"), QStringLiteral("モンゴル"));
        QCOMPARE(label.text(), QStringLiteral("モンゴル"));
        ui::bindControl(&label, &rs, QStringLiteral("国名"));  // rebinding replaces the binding
        // This returns to the first record, where the new binding gives 日本国; the old one would
        // have given 日本.
        rs.clearFilter();
        QCOMPARE(label.text(), QStringLiteral("日本国"));
        QCOMPARE(ui::boundField(&label), QStringLiteral("国名"));
        rs.move(9);
        QCOMPARE(label.text(), QString());  // past the end there is nothing to show
        QCOMPARE(errorNumberOf([&] { ui::bindControl(&label, &rs, QStringLiteral("人口")); }),
                 int(core::kErrItemNotFound));
        QCOMPARE(ui::boundField(&label),
                 QStringLiteral("国名"));  // a refused binding keeps the old one
    }
};

// The label and the line edit need a QApplication, which QTEST_MAIN creates when the test is built
// with Qt Widgets.
QTEST_MAIN(TestRecordset)
#include "test_recordset.moc"
