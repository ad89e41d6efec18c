// SPDX-License-Identifier: GPL-3.0-or-later
// The check of world.db's tables and fields at Load, and the refusal of an incomplete region
// table before a try starts.

#include <QDir>
#include <QFile>
#include <QtTest>
#include <functional>

#include "core/runtime_error.h"
#include "data/country_data.h"
#include "data/schema.h"
#include "support/test_world.h"

using testing_world::TestWorld;

namespace {

// Spoils a good world.db in one way at a time and checks that the message names the file, the
// table and the field concerned; a sound database must give no message. Two checks are covered:
// schemaProblems goes over the whole database and returns its findings as text, while rsOPEN looks
// at one region table as it is requested and throws. For the first, problemsOf puts a failure of
// openDatabase and the schema problems into one kind of list, so the cases can treat them alike.
// The file's path is expected with native separators.
QString databaseFile(const TestWorld& world) {
    return QDir::toNativeSeparators(world.file(QStringLiteral("\\world.db")));
}

// QVERIFY and QCOMPARE return only from this helper when they fail. The failure is recorded, but
// the calling test goes on with whatever the file then holds.
void overwrite(const TestWorld& world, const QByteArray& content) {
    QFile file(world.file(QStringLiteral("\\world.db")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// What Load would show: the failure of opening, or the schema problems.
QStringList problemsOf(const TestWorld& world) {
    data::CountryData d;
    try {
        data::openDatabase(d, world.path());
    } catch (const core::RuntimeError& e) {
        // A database that cannot be opened gives exactly one entry, and the schema check, which
        // needs the open connection, is not reached.
        return {e.description()};
    }
    return data::schemaProblems(*d.db);
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT

  private slots:
    void badDatabasesNameFileTableAndField() {
        struct Case {
            const char* what;
            // Runs on a fresh, good world before its database is opened by problemsOf.
            std::function<void(TestWorld&)> spoil;
            QStringList named;  // besides the file
        };
        QStringList allTables;
        for (const QString& t : data::regionTableNames()) allTables << t;
        allTables << data::kAllCountriesTable;
        const std::vector<Case> cases = {
            {"0-byte file", [](TestWorld& w) { overwrite(w, {}); }, {"空"}},
            {"text file",
             [](TestWorld& w) { overwrite(w, "国名,首都\n日本,東京\n"); },
             {"データベースではない"}},
            {"database without tables",
             [&](TestWorld& w) {
                 // Removing the tables one by one leaves a database without any, which must be
                 // reported in a single line and not as one line per missing table.
                 for (const QString& t : allTables) w.dropTable(t);
             },
             {"テーブルが一つもありません"}},
            {"missing region table",
             [](TestWorld& w) { w.dropTable(QStringLiteral("中東")); },
             {"テーブル「中東」"}},
            {"region table without 首都2",
             [](TestWorld& w) { w.execute({"ALTER TABLE ヨーロッパ DROP COLUMN 首都2"}); },
             {"テーブル「ヨーロッパ」", "フィールド「首都2」"}},
            {"region table without two display fields",
             [](TestWorld& w) {
                 // Two fields are lost from the same table, yet the result must be one line that
                 // names both.
                 w.execute(
                     {"ALTER TABLE NIS DROP COLUMN 面積", "ALTER TABLE NIS DROP COLUMN 建国"});
             },
             {"テーブル「NIS」", "「面積」", "「建国」"}},
            {"全部 without 地域",
             [](TestWorld& w) { w.execute({"ALTER TABLE 全部 DROP COLUMN 地域"}); },
             {"テーブル「全部」", "フィールド「地域」"}},
            {"region table whose ID is not first",
             [](TestWorld& w) {
                 // ADD COLUMN appends at the end, so ID still exists but is no longer first.
                 // Reading field(0) as the ID, as the recordset tests do, would then give another
                 // column's value.
                 w.execute({"ALTER TABLE アフリカ DROP COLUMN ID",
                            "ALTER TABLE アフリカ ADD COLUMN ID INTEGER"});
             },
             {"テーブル「アフリカ」", "最初のフィールドが ID"}},
        };
        for (const Case& c : cases) {
            // A new world for each case keeps earlier damage from adding a second line to the
            // result.
            TestWorld world;
            c.spoil(world);
            const QStringList problems = problemsOf(world);
            const QString shown = problems.join(QLatin1Char('\n'));
            // One table, one line: a check that reports everything at once would hide the fault.
            QVERIFY2(problems.size() == 1, qPrintable(QString::fromUtf8(c.what) + ": " + shown));
            // The path is required in all cases, followed by the case's own parts. The loop has no
            // data rows to name a failure, so c.what goes into the text.
            for (const QString& part : QStringList{databaseFile(world)} + c.named)
                QVERIFY2(shown.contains(part),
                         qPrintable(QString::fromUtf8(c.what) + ": " + part + " / " + shown));
        }
    }

    void goodWorldHasNoProblems() {
        TestWorld world;
        QCOMPARE(problemsOf(world), QStringList());
        // The recordsets find fields without regard to letter case, so the check does too.
        world.execute({"ALTER TABLE アジア RENAME COLUMN ID TO id"});
        QCOMPARE(problemsOf(world), QStringList());
    }

    // The list has to agree with the columns that kAllCountriesQuery returns: 11 of them,
    // beginning with ID2.
    void searchFieldsAreThoseOfTheStatement() {
        const QStringList fields = data::allCountriesFields();
        QCOMPARE(fields.size(), 11);
        QCOMPARE(fields.first(), QStringLiteral("ID2"));
        QCOMPARE(fields.at(1), QStringLiteral("地域"));
        QCOMPARE(fields.last(), QStringLiteral("建国"));
    }

    // All rows damage ヨーロッパ, the table of region 3, and named is the field that the refusal has to
    // mention.
    void incompleteRegionTableIsRefusedBeforeAnythingChanges_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("named");
        QTest::newRow("首都2 missing")
            << QStringList{"ALTER TABLE ヨーロッパ DROP COLUMN 首都2"} << "首都2";
        QTest::newRow("国名 missing")
            << QStringList{"ALTER TABLE ヨーロッパ DROP COLUMN 国名"} << "国名";
        QTest::newRow("ID not first") << QStringList{"ALTER TABLE ヨーロッパ DROP COLUMN ID",
                                                     "ALTER TABLE ヨーロッパ ADD COLUMN ID INTEGER"}
                                      << "ID";
    }

    void incompleteRegionTableIsRefusedBeforeAnythingChanges() {
        QFETCH(QStringList, statements);
        QFETCH(QString, named);
        TestWorld world;
        world.execute(statements);
        data::CountryData d;
        data::openDatabase(d, world.path());
        // With region 0 current, the refusal has something it could disturb. Afterwards flag 3
        // must be false, rsEurope must be empty and rsRegion must still be the recordset of region
        // 0, so no half-opened region is left behind.
        data::rsOPEN(d, 0);
        try {
            data::rsOPEN(d, 3);
            QFAIL("an incomplete table was opened");
        } catch (const core::RuntimeError& e) {
            for (const QString& part : {databaseFile(world), QStringLiteral("ヨーロッパ"), named})
                QVERIFY2(e.description().contains(part), qPrintable(e.description()));
        }
        QVERIFY(!d.regionOpened[3]);
        QVERIFY(!d.rsEurope);
        QCOMPARE(d.rsRegion, d.rsAsia);
    }

    // rsOPEN insists on fields such as 国名 and 首都2, but not on 建国. Its loss is a problem for
    // schemaProblems, as in the NIS case above, yet region 4 still opens and becomes current.
    void displayFieldsAreNotNeededForATry() {
        TestWorld world;
        world.execute({"ALTER TABLE アフリカ DROP COLUMN 建国"});
        data::CountryData d;
        data::openDatabase(d, world.path());
        data::rsOPEN(d, 4);
        QVERIFY(d.regionOpened[4]);
        QCOMPARE(d.rsRegion, d.rsAfrica);
    }
};

QTEST_MAIN(TestSchema)
#include "test_schema.moc"
