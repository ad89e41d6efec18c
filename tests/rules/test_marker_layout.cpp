// SPDX-License-Identifier: GPL-3.0-or-later
// The marker layout file: a good file is read in index order, and each kind of bad row is
// refused with a message that names the file and the line.

#include <QtTest>

#include "core/runtime_error.h"
#include "rules/marker_layout.h"

namespace {

const QString kHeader = QStringLiteral("region\tindex\tstem\tpanel\tleft\ttop\twidth\theight\n");
const QString kGood = QStringLiteral("アジア\t0\tjapan\tmap\t4575\t1350\t285\t285\n");

}  // namespace

// parse takes the text and the file name separately, so all tests but the last need no file on
// disk; the name serves for the messages.
class TestMarkerLayout : public QObject {
    Q_OBJECT

  private slots:
    void readsRowsInIndexOrder() {
        const rules::MarkerLayout layout = rules::MarkerLayout::parse(
            kHeader + kGood + QStringLiteral("アジア\t1\tchina\tmap\t2295\t1305\t540\t465\n") +
                QStringLiteral("アメリカ\t0\tjamaika\tinset\t10\t20\t120\t120\n"),
            QStringLiteral("m.tsv"));
        // Regions are asked for by number: アジア is 0 and アメリカ 5. size() is cast because QCOMPARE
        // wants the same type on both sides.
        QCOMPARE(int(layout.region(0).size()), 2);
        QCOMPARE(layout.region(0)[1].stem, QStringLiteral("china"));
        QCOMPARE(layout.region(0)[1].width, 540);
        QVERIFY(layout.region(5)[0].onInset);
        // A region without rows gives an empty list and is no error.
        QVERIFY(layout.region(1).empty());
    }

    // The second column holds only a piece of the message, enough to tell the causes apart; some
    // pieces include the line number.
    void badRowsAreRefusedWithTheirLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::newRow("header") << QStringLiteral("region\tindex\n") + kGood
                                << QStringLiteral("1 行目が不正です: 見出しが違います");
        QTest::newRow("columns") << kHeader + QStringLiteral("アジア\t0\tjapan\tmap\t1\t2\t3\n")
                                 << QStringLiteral("2 行目が不正です: 列の数が 7 です");
        QTest::newRow("region") << kHeader + QStringLiteral("南極\t0\tx\tmap\t1\t2\t3\t4\n")
                                << QStringLiteral("地域「南極」はありません");
        // A fraction is refused outright, not rounded or cut to 1.
        QTest::newRow("number") << kHeader + QStringLiteral("アジア\t0\tjapan\tmap\t1.5\t2\t3\t4\n")
                                << QStringLiteral("「1.5」は整数ではありません");
        QTest::newRow("order") << kHeader + kGood +
                                      QStringLiteral("アジア\t2\tmongoru\tmap\t1\t2\t3\t4\n")
                               << QStringLiteral(
                                      "3 行目が不正です: 番号 2 は番号 1 の次ではありません");
        QTest::newRow("panel") << kHeader + QStringLiteral("アジア\t0\tjapan\tsea\t1\t2\t3\t4\n")
                               << QStringLiteral("パネル「sea」はありません");
        // Only the width is 0 here, so one bad side is enough to refuse the row.
        QTest::newRow("size") << kHeader + QStringLiteral("アジア\t0\tjapan\tmap\t1\t2\t0\t4\n")
                              << QStringLiteral("大きさが 0 以下です");
    }
    void badRowsAreRefusedWithTheirLine() {
        QFETCH(QString, text);
        QFETCH(QString, what);
        try {
            rules::MarkerLayout::parse(text, QStringLiteral("/w/markers.tsv"));
            // Reached only if parse did not throw. Without it, a bad row that was accepted would
            // pass the test unnoticed.
            QFAIL("the layout was accepted");
        } catch (const core::RuntimeError& e) {
            // The path has to come back in the message exactly as it was passed in; on failure the
            // whole message is printed.
            QVERIFY2(e.description().contains(QStringLiteral("/w/markers.tsv")),
                     qPrintable(e.description()));
            QVERIFY2(e.description().contains(what), qPrintable(e.description()));
        }
    }

    void aMissingFileIsNamed() {
        try {
            // The argument does not mention markers.tsv, so the name checked below has to come
            // from the loader.
            rules::MarkerLayout::load(QStringLiteral("/nonexistent-start-dir"));
            QFAIL("no error");
        } catch (const core::RuntimeError& e) {
            QVERIFY(e.description().contains(QStringLiteral("markers.tsv")));
            // The number lets a caller tell a missing file from a bad row without reading the
            // message.
            QCOMPARE(e.number(), int(core::kErrFileNotFound));
        }
    }
};

QTEST_APPLESS_MAIN(TestMarkerLayout)
#include "test_marker_layout.moc"
