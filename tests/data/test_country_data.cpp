// SPDX-License-Identifier: GPL-3.0-or-later
// The connection to world.db, the lazy region tables and the work tables.

#include <QFile>
#include <QtTest>

#include "core/runtime_error.h"
#include "data/country_data.h"
#include "support/test_world.h"

using testing_world::TestWorld;

// Exercises the life of a CountryData: openDatabase connects it to world.db, rsOPEN opens a
// region's recordset on first request and makes rsRegion point to that same object, and rsClose
// shuts down whatever is open. One index selects both a region's flag in regionOpened and its own
// recordset pointer. The tests share no fixture; each builds the objects it needs, so damage done
// to one world does not reach the next test.
class TestCountryData : public QObject {
    Q_OBJECT

  private slots:
    void regionTableOpensOnceAndOceaniaIsItsTable() {
        TestWorld world;
        data::CountryData d;
        data::openDatabase(d, world.path());
        data::rsOPEN(d, 1);  // 大洋州
        QVERIFY(d.regionOpened[1]);
        QCOMPARE(d.rsOceania->source(), QStringLiteral("オセアニア"));
        QCOMPARE(d.rsRegion, d.rsOceania);
        const auto first = d.rsOceania;
        // Leaving the first record marks the recordset: a reopened one would stand on ID 1 again,
        // so reading 2 below shows that the second rsOPEN kept the position.
        d.rsRegion->move(1);
        data::rsOPEN(d, 1);
        QCOMPARE(d.rsOceania, first);  // not opened again: it keeps its place
        QCOMPARE(d.rsRegion->field(0).toInt(), 2);
        for (int i : {0, 2, 3, 4, 5, 6}) QVERIFY(!d.regionOpened[i]);
        data::rsOPEN(d, -1);  // no selection: no region
        QVERIFY(!d.rsRegion);
    }

    void failedOpenKeepsThePreviousRegion() {
        TestWorld world;
        world.dropTable(QStringLiteral("中東"));
        data::CountryData d;
        data::openDatabase(d, world.path());
        // Gives the failure a current region to disturb. After the throw, flag 2 must still be
        // false and rsRegion must still point to the recordset of region 0.
        data::rsOPEN(d, 0);
        QVERIFY_THROWS_EXCEPTION(core::RuntimeError, data::rsOPEN(d, 2));
        QVERIFY(!d.regionOpened[2]);
        QCOMPARE(d.rsRegion, d.rsAsia);
    }

    void missingOrBrokenDatabaseNamesTheFile() {
        TestWorld world;
        world.removeFile(QStringLiteral("\\world.db"));
        data::CountryData d;
        try {
            data::openDatabase(d, world.path());
            QFAIL("opened a missing file");
        } catch (const core::RuntimeError& e) {
            QVERIFY2(e.description().contains(world.path() + QStringLiteral("/world.db")),
                     qPrintable(e.description()));
        }
        // By default SQLite creates a missing file when asked to open it, which would leave an
        // empty database behind.
        QVERIFY(!QFile::exists(world.file(QStringLiteral("\\world.db"))));  // nothing was created

        QFile broken(world.path() + QStringLiteral("/world.db"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // SQLite reads a file's header only at the first access, so opening these bytes can
        // succeed by itself; openDatabase has to report them all the same.
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        try {
            data::openDatabase(d, world.path());
            QFAIL("opened a file that is no database");
        } catch (const core::RuntimeError& e) {
            QVERIFY2(e.description().contains(QStringLiteral("world.db")),
                     qPrintable(e.description()));
        }
    }

    void workTablesAndShutdown() {
        TestWorld world;
        data::CountryData d;
        data::openDatabase(d, world.path());
        d.rsMistakes = data::newWorkTable();
        d.rsRetry = data::newWorkTable();
        d.rsMistakes->addRow({{"ID", 1}, {"国名2", "日本"}});
        // The second handle keeps the replaced table reachable, so the test can see that it was
        // closed and not just dropped.
        auto old = d.rsMistakes;
        data::recreateWorkTable(d.rsMistakes);
        QVERIFY(!old->isOpen());
        QCOMPARE(d.rsMistakes->recordCount(), 0);
        QCOMPARE(d.rsMistakes->fieldName(2), QStringLiteral("国名2"));

        // After no try at all only the two work tables are closed.
        auto mistakes = d.rsMistakes, retry = d.rsRetry;
        // rsClose empties the members as well as closing the tables, so only the copies taken
        // above can still be asked for their state.
        data::rsClose(d);
        QVERIFY(!mistakes->isOpen() && !retry->isOpen());
        QVERIFY(!d.rsMistakes && !d.rsRetry && !d.rsRegion);

        data::CountryData e;
        data::openDatabase(e, world.path());
        e.rsMistakes = data::newWorkTable();
        e.rsRetry = data::newWorkTable();
        data::rsOPEN(e, 3);
        auto europe = e.rsEurope;
        data::rsClose(e);
        QVERIFY(!europe->isOpen());
        QVERIFY(!e.rsEurope);
        // After shutdown a true flag no longer means that a recordset stands behind it.
        QVERIFY(e.regionOpened[3]);  // the flags stay as they were
    }

    void shutdownAfterAFailedLoadEndsQuietly() {
        TestWorld world;
        world.removeFile(QStringLiteral("\\world.db"));
        data::CountryData d;
        QVERIFY_THROWS_EXCEPTION(core::RuntimeError, data::openDatabase(d, world.path()));
        data::rsClose(d);  // no work tables, no database: nothing to close
        QVERIFY(!d.rsMistakes && !d.rsRetry && !d.rsRegion);

        data::CountryData closedAlready;
        closedAlready.rsMistakes = data::newWorkTable();
        closedAlready.rsRetry = data::newWorkTable();
        data::rsClose(closedAlready);
        // The second round hands over one table, closed in advance; rsClose must still empty the
        // pointer and not raise the closed-object error.
        closedAlready.rsMistakes = data::newWorkTable();
        closedAlready.rsMistakes->close();  // already closed
        data::rsClose(closedAlready);
        QVERIFY(!closedAlready.rsMistakes);
    }
};

QTEST_MAIN(TestCountryData)
#include "test_country_data.moc"
