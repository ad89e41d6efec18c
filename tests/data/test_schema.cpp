// The check of world.db's tables and fields at Load, and the refusal of an incomplete region
// table before a try starts.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>
#include <functional>

#include "core/runtime_error.h"
#include "data/country_data.h"
#include "data/schema.h"
#include "support/test_world.h"

using testing_world::TestWorld;

namespace {

QString databaseFile(const TestWorld& world) {
    return QDir::toNativeSeparators(world.file(QStringLiteral("\\world.db")));
}

// Changes the test world's database behind the program's back.
void alter(const TestWorld& world, const QStringList& statements) {
    const QString name = QStringLiteral("alter-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(world.file(QStringLiteral("\\world.db")));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        for (const QString& statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement + query.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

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
            std::function<void(const TestWorld&)> spoil;
            QStringList named;  // besides the file
        };
        QStringList allTables;
        for (const QString& t : data::regionTableNames()) allTables << t;
        allTables << data::kAllCountriesTable;
        const std::vector<Case> cases = {
            {"0-byte file", [](const TestWorld& w) { overwrite(w, {}); }, {"空"}},
            {"text file",
             [](const TestWorld& w) { overwrite(w, "国名,首都\n日本,東京\n"); },
             {"データベースではない"}},
            {"database without tables",
             [&](const TestWorld& w) {
                 QStringList drops;
                 for (const QString& t : allTables)
                     drops << QStringLiteral("DROP TABLE \"%1\"").arg(t);
                 alter(w, drops);
             },
             {"テーブルが一つもありません"}},
            {"missing region table",
             [](const TestWorld& w) { alter(w, {"DROP TABLE 中東"}); },
             {"テーブル「中東」"}},
            {"region table without 首都2",
             [](const TestWorld& w) { alter(w, {"ALTER TABLE ヨーロッパ DROP COLUMN 首都2"}); },
             {"テーブル「ヨーロッパ」", "フィールド「首都2」"}},
            {"region table without two display fields",
             [](const TestWorld& w) {
                 alter(w, {"ALTER TABLE NIS DROP COLUMN 面積", "ALTER TABLE NIS DROP COLUMN 建国"});
             },
             {"テーブル「NIS」", "「面積」", "「建国」"}},
            {"全部 without 地域",
             [](const TestWorld& w) { alter(w, {"ALTER TABLE 全部 DROP COLUMN 地域"}); },
             {"テーブル「全部」", "フィールド「地域」"}},
            {"region table whose ID is not first",
             [](const TestWorld& w) {
                 alter(w, {"ALTER TABLE アフリカ DROP COLUMN ID",
                           "ALTER TABLE アフリカ ADD COLUMN ID INTEGER"});
             },
             {"テーブル「アフリカ」", "最初のフィールドが ID"}},
        };
        for (const Case& c : cases) {
            TestWorld world;
            c.spoil(world);
            const QStringList problems = problemsOf(world);
            const QString shown = problems.join(QLatin1Char('\n'));
            // One table, one line: a check that reports everything at once would hide the fault.
            QVERIFY2(problems.size() == 1, qPrintable(QString::fromUtf8(c.what) + ": " + shown));
            for (const QString& part : QStringList{databaseFile(world)} + c.named)
                QVERIFY2(shown.contains(part),
                         qPrintable(QString::fromUtf8(c.what) + ": " + part + " / " + shown));
        }
    }

    void goodWorldHasNoProblems() {
        TestWorld world;
        QCOMPARE(problemsOf(world), QStringList());
        // The recordsets find fields without regard to letter case, so the check does too.
        alter(world, {"ALTER TABLE アジア RENAME COLUMN ID TO id"});
        QCOMPARE(problemsOf(world), QStringList());
    }

    void searchFieldsAreThoseOfTheStatement() {
        const QStringList fields = data::allCountriesFields();
        QCOMPARE(fields.size(), 11);
        QCOMPARE(fields.first(), QStringLiteral("ID2"));
        QCOMPARE(fields.at(1), QStringLiteral("地域"));
        QCOMPARE(fields.last(), QStringLiteral("建国"));
    }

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
        alter(world, statements);
        data::CountryData d;
        data::openDatabase(d, world.path());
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

    void displayFieldsAreNotNeededForATry() {
        TestWorld world;
        alter(world, {"ALTER TABLE アフリカ DROP COLUMN 建国"});
        data::CountryData d;
        data::openDatabase(d, world.path());
        data::rsOPEN(d, 4);
        QVERIFY(d.regionOpened[4]);
        QCOMPARE(d.rsRegion, d.rsAfrica);
    }
};

QTEST_MAIN(TestSchema)
#include "test_schema.moc"
