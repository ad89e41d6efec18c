// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the progress module: a file that is missing or no module of this game is refused with
// a message that names it, which the guard shows while the game goes on.

#include <QTemporaryDir>
#include <QtTest>

#include "core/runtime_error.h"
#include "grades/progress_window_factory.h"

class TestProgressModule : public QObject {
    Q_OBJECT
  private slots:
    void refusesWhatIsNoProgressModule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // written into a folder of the test's own
        QTest::addColumn<bool>("written");        // else looked up as it is named
        QTest::newRow("missing") << QStringLiteral("libterravia_progress.so") << QByteArray()
                                 << true;
        QTest::newRow("not a library")
            << QStringLiteral("libterravia_progress.so") << QByteArray("成績の推移\n") << true;
        // A real shared library, found on the library path, but without the entry.
        QTest::newRow("no entry") << QStringLiteral("libz.so.1") << QByteArray() << false;
    }
    void refusesWhatIsNoProgressModule() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, written);
        QTemporaryDir folder;
        const QString path = written ? folder.filePath(name) : name;
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            grades::loadProgressModule(path);
            QFAIL("the file was taken for the progress module");
        } catch (const core::RuntimeError& e) {
            QVERIFY2(e.description().startsWith(QStringLiteral("成績の推移を読み込めません。\n") +
                                                path + QStringLiteral("\n(")),
                     qPrintable(e.description()));
        }
    }
};

QTEST_GUILESS_MAIN(TestProgressModule)
#include "test_progress_module.moc"
