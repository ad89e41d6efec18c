// SPDX-License-Identifier: GPL-3.0-or-later
// The real QSoundEffect player on good and broken WAV files, and the end of a process that used
// it. A broken file must be as silent as a missing one and must never keep the program alive.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "sound/effect_keeper.h"
#include "sound/effect_player.h"
#include "sound/sound_cues.h"
#include "sound/wav_check.h"
#include "support/wav_fixture.h"

using namespace wav_fixture;

namespace {

const QByteArray kShortText = "dummy\n";  // shorter than a RIFF header: Qt's reader waits on it
const QByteArray kLongText = "This file has been replaced by a note and holds no sound at all.\n";

QByteArray truncated() {
    const QByteArray whole = wav();
    return whole.left(whole.size() / 2);
}

QByteArray floatWav() {
    return wav({.tag = 3, .bits = 32});
}

}  // namespace

class TestSound : public QObject {
    Q_OBJECT

  private slots:
    void wavCheck_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");
        QTest::newRow("16-bit mono") << wav() << true;
        QTest::newRow("8-bit stereo") << wav({.channels = 2, .bits = 8}) << true;
        QTest::newRow("odd-sized chunk and its pad byte before the data")
            << riff(fmtChunk({}) + chunk("LIST", "abc") + chunk("data", QByteArray(800, '\0')))
            << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("short text") << kShortText << false;
        QTest::newRow("long text") << kLongText << false;
        QTest::newRow("RIFF of another kind") << QByteArray(wav()).replace(8, 4, "AVI ") << false;
        QTest::newRow("truncated data") << truncated() << false;
        QTest::newRow("header without its data") << wav().left(44) << false;
        QTest::newRow("empty data chunk") << riff(fmtChunk({}) + chunk("data", {})) << false;
        QTest::newRow("no data chunk") << riff(fmtChunk({})) << false;
        QTest::newRow("data before fmt")
            << riff(chunk("data", QByteArray(800, '\0')) + fmtChunk({})) << false;
        QTest::newRow("fmt cut short") << riff(fmtChunk({})).left(30) << false;
        QTest::newRow("32-bit float") << floatWav() << false;
        QTest::newRow("32-bit integer") << wav({.bits = 32}) << false;
        QTest::newRow("24-bit integer") << wav({.bits = 24}) << false;
        QTest::newRow("three channels") << wav({.channels = 3}) << false;
        QTest::newRow("sample rate 0") << wav({.rate = 0}) << false;
    }

    void wavCheck() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("good2.WAV"));
        QVERIFY(write(path, bytes));
        const QString problem = sound::wavProblem(path);
        QVERIFY2(problem.isEmpty() == playable, qPrintable(problem));
    }

    void wavCheckLooksAtPlainFilesOnly() {
        QTemporaryDir dir;
        QVERIFY(!sound::wavProblem(dir.path()).isEmpty());
        QVERIFY(!sound::wavProblem(dir.filePath(QStringLiteral("missing.wav"))).isEmpty());
    }

    // All players live at once, as in the main window: had a broken file reached QSoundEffect, its
    // load would never end and closing the loaded player would wait for it for ever.
    void brokenFilesAreSilentBesideALoadedOne() {
        QTemporaryDir dir;
        const QList<std::pair<QString, QByteArray>> broken = {
            {QStringLiteral("empty.wav"), QByteArray()},
            {QStringLiteral("text.wav"), kShortText},
            {QStringLiteral("truncated.wav"), truncated()},
            {QStringLiteral("float.wav"), floatWav()}};
        std::vector<std::unique_ptr<sound::EffectPlayer>> players;
        for (const auto& [name, bytes] : broken) {
            QVERIFY(write(dir.filePath(name), bytes));
            auto player = std::make_unique<sound::EffectPlayer>();
            player->open(dir.filePath(name));
            QVERIFY2(!player->isOpen(), qPrintable(name));
            player->play();
            player->prev();
            player->stop();
            players.push_back(std::move(player));
        }
        QVERIFY(write(dir.filePath(QStringLiteral("good.wav")), wav()));
        sound::EffectPlayer good;
        good.open(dir.filePath(QStringLiteral("good.wav")));
        QVERIFY(good.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(good.status() != QSoundEffect::Loading, 10000);
        QCOMPARE(good.status(), QSoundEffect::Ready);  // loaded even without a sound device
        good.play();
        good.prev();
        good.close();
        QVERIFY(!good.isOpen());
        QCOMPARE(sound::effects::retiredCount(), 0);  // nothing was loading: deleted at once
        players.clear();
    }

    void closingWhileLoadingDeletesOnceLoaded() {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath(QStringLiteral("good.wav")), wav()));
        {
            sound::EffectPlayer player;
            player.open(dir.filePath(QStringLiteral("good.wav")));
            QCOMPARE(player.status(), QSoundEffect::Loading);
            player.play();
        }
        QCOMPARE(sound::effects::retiredCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(sound::effects::retiredCount(), 0, 10000);
    }

    // The whole program's way out, in a process of its own: the six real cue players on a start
    // directory with one broken file, opened, cued and closed, and the process must end.
    void processEndsWithABrokenCueFile_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty good2.WAV") << QStringLiteral("good2.WAV") << QByteArray();
        QTest::newRow("text as good2.WAV") << QStringLiteral("good2.WAV") << kShortText;
        QTest::newRow("text as dog.wav") << QStringLiteral("dog.wav") << kLongText;
        QTest::newRow("truncated beste.WAV") << QStringLiteral("beste.WAV") << truncated();
    }

    void processEndsWithABrokenCueFile() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        for (int i = 0; i < sound::kCueCount; ++i) {
            const QString name = sound::cueFileLiteral(static_cast<sound::Cue>(i)).mid(1);
            QVERIFY(write(dir.filePath(name), name == fileName ? bytes : wav()));
        }
        QString output;
        runChild({QStringLiteral("cues"), dir.path()}, &output);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(output, QStringLiteral("open 5 of 6"));
    }

    // Even a load that never ends, handed to QSoundEffect on purpose, must not hold the end.
    void processEndsBesideALoadThatNeverEnds() {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath(QStringLiteral("empty.wav")), QByteArray()));
        QVERIFY(write(dir.filePath(QStringLiteral("good.wav")), wav()));
        QString output;
        runChild({QStringLiteral("stuck"), dir.path()}, &output);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(output, QStringLiteral("retired 2"));
    }

  private:
    // Starts the helper program and waits a bounded time for it to end with exit code 0.
    void runChild(const QStringList& arguments, QString* output) {
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QStringLiteral(SOUND_SHUTDOWN_CHILD), arguments);
        const bool ended = child.waitForFinished(10000);
        qInfo("sound helper %s ended after %lld ms", qPrintable(arguments.first()),
              clock.elapsed());
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        *output = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QVERIFY2(ended, "the helper did not end");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(*output));
    }
};

QTEST_MAIN(TestSound)
#include "test_sound.moc"
