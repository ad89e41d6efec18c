// SPDX-License-Identifier: GPL-3.0-or-later
// The grade log file: created by the first grading, appended to, cleared, and never damaged
// when it cannot be read or written, nor when two copies of the game save into it at once.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/runtime_error.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/rtf_reader.h"
#include "support/file_size_limit.h"

using testing_world::FileSizeLimit;

namespace {

QString record(const QString& user, int total, const QStringList& mistakes) {
    rules::GradeInputs in;
    in.userName = user;
    in.regionName = QStringLiteral("アフリカ");
    in.quizTypeName = QStringLiteral("首都当て問題");
    in.when = QDateTime(QDate(2024, 3, 7), QTime(21, 5, 7));
    in.gradedTotal = total;
    in.mistakes = mistakes;
    return rules::gradeRecord(in);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The bytes this program writes before a log's text, taken from an empty log it saved.
QByteArray fileBytesOfEmptyLog(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("empty.rtf"));
    rules::saveGradeLog(path, QString());
    return fileBytes(path).chopped(int(qstrlen("\\par\n}\n")));
}

// The error of running f, or an empty description when f did not fail.
template <typename F>
core::RuntimeError failureOf(F f) {
    try {
        f();
    } catch (const core::RuntimeError& e) {
        return e;
    }
    return core::RuntimeError(0, QString());
}

// A second process saving into the log through the game's code.
struct Racer {
    QProcess process;
    explicit Racer(const QStringList& args) {
        process.start(QStringLiteral(GRADE_LOG_RACER), args);
        process.waitForStarted();
    }
    // Waits until the racer holds the log's lock.
    bool holds() { return process.waitForReadyRead(30000) && process.readLine() == "held\n"; }
    bool finished() {
        process.closeWriteChannel();
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
};

}  // namespace

class TestGradeLog : public QObject {
    Q_OBJECT

  private slots:
    void firstGradingCreatesTheLog() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        QCOMPARE(path, dir.filePath(QStringLiteral("Wmiss.rtf")));
        QCOMPARE(rules::loadGradeLog(path), QString());  // no log yet: an empty one

        const QString r = record(QStringLiteral("花子"), 3, {QStringLiteral("ケニア\tナイロビ")});
        rules::appendToGradeLog(path, r);
        QVERIFY(fileBytes(path).startsWith("{\\rtf1"));
        QCOMPARE(rules::loadGradeLog(path), r);
    }

    void twoGradingsInARow() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        const QString first =
            record(QStringLiteral("花子"), 3, {QStringLiteral("ケニア\tナイロビ")});
        const QString second = record(QStringLiteral("{\\b 太郎}\\"), 5, {});
        rules::appendToGradeLog(path, first);
        rules::appendToGradeLog(path, second);
        QCOMPARE(rules::loadGradeLog(path), first + second);
    }

    void clearThenGrading() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        rules::appendToGradeLog(path, record(QStringLiteral("花子"), 3, {}));
        rules::clearGradeLog(path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(rules::loadGradeLog(path), QString());
        const QString r = record(QStringLiteral("花子"), 4, {QStringLiteral("チャド")});
        rules::appendToGradeLog(path, r);
        QCOMPARE(rules::loadGradeLog(path), r);
        QVERIFY(rules::loadGradeLog(path).startsWith(QStringLiteral("\n花子\t")));
    }

    // A log in another letter case is the log, not a second file beside it.
    void existingLogInOtherLetterCaseIsAppendedTo() {
        QTemporaryDir dir;
        const QString r = record(QStringLiteral("花子"), 3, {});
        rules::saveGradeLog(dir.filePath(QStringLiteral("WMISS.RTF")), r);
        const QString path = rules::gradeLogPath(dir.path());
        rules::appendToGradeLog(path, r);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("WMISS.RTF")});
        QCOMPARE(rules::loadGradeLog(path), r + r);
    }

    // A log saved earlier by a code-page-932 editor: the new record follows its last line.
    void appendsToAnOldShiftJisLog() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        writeBytes(path,
                   "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
                   "\\'82\\'6c\\'82\\'72;}}\r\n\\viewkind4\\uc1\\pard\\lang1041\\f0\\fs18 \\par "
                   "\\'91\\'be\\'98\\'59\\par *****\\par\r\n}\r\n");
        const QString r = record(QStringLiteral("花子"), 3, {});
        rules::appendToGradeLog(path, r);
        QCOMPARE(rules::loadGradeLog(path), QStringLiteral("\n太郎\n*****") + r);
    }

    void unreadableLogIsLeftUnchanged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain text") << QByteArray("\n太郎\t2024/03/07\t9:05:07\n*****");
        QTest::newRow("a picture") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11);
    }
    void unreadableLogIsLeftUnchanged() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        writeBytes(path, bytes);

        const core::RuntimeError e = failureOf(
            [&] { rules::appendToGradeLog(path, record(QStringLiteral("花子"), 3, {})); });
        QCOMPARE(e.number(), rules::kErrBadFileFormat);
        QVERIFY2(e.description().contains(QDir::toNativeSeparators(path)),
                 qPrintable(e.description()));
        QVERIFY(e.description().contains(QStringLiteral("成績ファイル")));
        QCOMPARE(fileBytes(path), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Wmiss.rtf")});
    }

    // Open fails for root too when the log's name is taken by a folder.
    void logThatCannotBeOpenedIsAnError() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Wmiss.rtf")));
        QDir(path).mkdir(QStringLiteral("inside"));

        const core::RuntimeError e = failureOf(
            [&] { rules::appendToGradeLog(path, record(QStringLiteral("花子"), 3, {})); });
        QCOMPARE(e.number(), rules::kErrFileAccess);
        QVERIFY2(e.description().contains(QDir::toNativeSeparators(path)),
                 qPrintable(e.description()));
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QFileInfo::exists(path + QStringLiteral("/inside")));
    }

    // The start directory is a file, so nothing can be created in it, whoever runs the test.
    void saveIntoAMissingFolderFails() {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("world"));
        writeBytes(notAFolder, "not a folder");
        const QString path = rules::gradeLogPath(notAFolder);

        for (const auto& operation : std::vector<std::function<void()>>{
                 [&] { rules::appendToGradeLog(path, record(QStringLiteral("花子"), 3, {})); },
                 [&] { rules::clearGradeLog(path); }}) {
            const core::RuntimeError e = failureOf(operation);
            QCOMPARE(e.number(), rules::kErrFileAccess);
            QVERIFY2(e.description().contains(QDir::toNativeSeparators(path)),
                     qPrintable(e.description()));
        }
        QCOMPARE(fileBytes(notAFolder), QByteArray("not a folder"));
    }

    // A write that fails part-way, as on a full disk, leaves the previous log whole and no
    // half-written file beside it.
    void failingWriteKeepsThePreviousLog() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        const QString old = record(QStringLiteral("花子"), 3, {QStringLiteral("ケニア\tナイロビ")});
        rules::appendToGradeLog(path, old);
        const QByteArray before = fileBytes(path);

        core::RuntimeError e(0, QString());
        {
            FileSizeLimit limit(rlim_t(before.size()));
            QVERIFY(limit.ok());
            e = failureOf([&] {
                rules::appendToGradeLog(
                    path, record(QStringLiteral("花子"), 4, {QStringLiteral("チャド")}));
            });
        }
        QCOMPARE(e.number(), rules::kErrFileAccess);
        QVERIFY2(e.description().contains(QDir::toNativeSeparators(path)),
                 qPrintable(e.description()));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(rules::loadGradeLog(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Wmiss.rtf")});
    }

    // Two copies of the game on one start folder, each appending its records to a log of some
    // length as fast as it can: every record of both lands.
    void twoCopiesSavingAtOnceKeepEveryRecord() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        QString old;
        for (int n = 0; n < 500; ++n) old += record(QStringLiteral("花子"), n, {});
        rules::saveGradeLog(path, old);

        constexpr int kEach = 40;
        const QString count = QString::number(kEach);
        Racer a({QStringLiteral("append"), path, QStringLiteral("太郎"), count});
        Racer b({QStringLiteral("append"), path, QStringLiteral("次郎"), count});
        QVERIFY(a.finished());
        QVERIFY2(b.finished(), b.process.readAllStandardError().constData());

        const QString log = rules::loadGradeLog(path);
        QVERIFY(log.startsWith(old));
        QCOMPARE(log.count(QStringLiteral("\n太郎\t")), kEach);
        QCOMPARE(log.count(QStringLiteral("\n次郎\t")), kEach);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Wmiss.rtf")});
    }

    // A copy killed while it held the lock does not keep the others from saving.
    void aLockLeftByACopyThatDiedIsTakenOver() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        Racer holder({QStringLiteral("hold"), path});
        QVERIFY(holder.holds());
        holder.process.kill();
        QVERIFY(holder.process.waitForFinished(30000));
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".lock")));

        const QString r = record(QStringLiteral("花子"), 3, {});
        rules::appendToGradeLog(path, r, 0);
        QCOMPARE(rules::loadGradeLog(path), r);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Wmiss.rtf")});
    }

    // While another copy holds the lock past the wait, the learner is told, the log stays as it
    // is, and the record waits beside it until the next append adds it in its place.
    void aRecordThatCannotGetTheLockWaitsForTheNextAppend() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        const QString old = record(QStringLiteral("花子"), 3, {});
        rules::saveGradeLog(path, old);
        const QByteArray before = fileBytes(path);
        Racer holder({QStringLiteral("hold"), path});
        QVERIFY(holder.holds());

        const QString waiting = record(QStringLiteral("太郎"), 4, {QStringLiteral("チャド")});
        core::RuntimeError e = failureOf([&] { rules::appendToGradeLog(path, waiting, 0); });
        QCOMPARE(e.number(), rules::kErrFileAccess);
        const QStringList files = rules::waitingRecordFiles(path);
        QCOMPARE(files.size(), 1);
        QVERIFY2(e.description().contains(QDir::toNativeSeparators(path)) &&
                     e.description().contains(QDir::toNativeSeparators(files[0])),
                 qPrintable(e.description()));
        e = failureOf([&] { rules::clearGradeLog(path, 0); });
        QCOMPARE(e.number(), rules::kErrFileAccess);
        QCOMPARE(fileBytes(path), before);

        QVERIFY(holder.finished());
        const QString next = record(QStringLiteral("次郎"), 5, {});
        rules::appendToGradeLog(path, next);
        QCOMPARE(rules::loadGradeLog(path), old + waiting + next);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Wmiss.rtf")});
    }

    void emptyFileIsAnEmptyLog() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        writeBytes(path, QByteArray());
        QCOMPARE(rules::loadGradeLog(path), QString());
        const QString r = record(QStringLiteral("花子"), 3, {});
        rules::appendToGradeLog(path, r);
        QCOMPARE(rules::loadGradeLog(path), r);
    }

    // Appending to a log of this program's own leaves the old bytes as they are; the record
    // must read as the next text whatever the old one left behind: a fallback length of two
    // bytes before a record whose first character has a one-byte fallback, a backslash at the
    // very end, a record after a cleared log.
    void appendedRecordReadsOnFromTheOldText_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("added");
        QTest::newRow("Shift-JIS before no fallback")
            << record(QStringLiteral("花子"), 3, {}) << record(QStringLiteral("Éva"), 2, {});
        QTest::newRow("backslash at the end")
            << QStringLiteral("\n太郎\\") << QStringLiteral("\\{\n");
        QTest::newRow("cleared log") << QString() << record(QStringLiteral("花子"), 3, {});
    }
    void appendedRecordReadsOnFromTheOldText() {
        QFETCH(QString, old);
        QFETCH(QString, added);
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        rules::saveGradeLog(path, old);
        const QByteArray before = fileBytes(path);
        rules::appendToGradeLog(path, added);
        QCOMPARE(rules::loadGradeLog(path), old + added);
        QVERIFY(fileBytes(path).startsWith(before.chopped(int(qstrlen("\\par\n}\n")))));
    }

    // A file that begins and ends as this program writes it but holds what it never writes (a
    // group, binary data, a backslash escaping the closing) is read as text and written again:
    // the record must not vanish into a group or data that the old closing would have ended.
    void foreignDocumentsAreRewritten_data() {
        QTest::addColumn<QByteArray>("middle");
        QTest::newRow("unclosed hidden group") << QByteArray("a\\par\n{\\*\\note b");
        QTest::newRow("binary data") << QByteArray("a\\bin40 b");
        QTest::newRow("backslash before the closing") << QByteArray("a\\");
    }
    void foreignDocumentsAreRewritten() {
        QFETCH(QByteArray, middle);
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        writeBytes(path, fileBytesOfEmptyLog(dir) + middle + "\\par\n}\n");
        const QString old = rules::loadGradeLog(path);
        const QString r = record(QStringLiteral("花子"), 3, {});
        rules::appendToGradeLog(path, r);
        QCOMPARE(rules::loadGradeLog(path), old + r);
    }

    // A log saved by a word processor: a byte-order mark before the document and a table. The
    // next grading writes the log's text back as it reads, cells and rows apart and no mark.
    void aWordProcessorsLogKeepsItsTableAndLosesItsMark() {
        QTemporaryDir dir;
        const QString path = rules::gradeLogPath(dir.path());
        writeBytes(path,
                   "\xEF\xBB\xBF{\\rtf1\\ansi\\ansicpg932\\trowd\\cellx2000\\cellx4000\\pard"
                   "\\intbl \\'93\\'fa\\'96\\'7b\\cell \\'93\\'8c\\'8b\\'9e\\cell\\row\\pard "
                   "\\'91\\'e8\\par}");
        const QString old = QStringLiteral("日本\t東京\t\n題");
        QCOMPARE(rules::loadGradeLog(path), old);
        const QString r = record(QStringLiteral("花子"), 3, {});
        rules::appendToGradeLog(path, r);
        QCOMPARE(rules::loadGradeLog(path), old + r);
        QVERIFY(!fileBytes(path).startsWith("\xEF\xBB\xBF"));
    }
};

QTEST_GUILESS_MAIN(TestGradeLog)
#include "test_grade_log.moc"
