// SPDX-License-Identifier: GPL-3.0-or-later
// The real player on good and broken WAV files, and the end of a process that used it. A broken
// file must be as silent as a missing one, and neither a sound system nor the lack of one may
// keep the program alive. What the players sound like is heard by the listening black-box test.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "sound/cue_sound.h"
#include "sound/mixer_player.h"
#include "sound/sound_cues.h"
#include "sound/sound_thread.h"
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

QByteArray samples16(const QList<int>& values) {
    QByteArray bytes;
    for (int v : values) bytes += le16(quint16(qint16(v)));
    return bytes;
}

QByteArray wavOf(const Format& format, const QByteArray& data) {
    return riff(fmtChunk(format) + chunk("data", data));
}

using Frames = QList<std::pair<int, int>>;

Frames framesOf(const sound::CueSound& sound) {
    Frames frames;
    const auto* s = reinterpret_cast<const qint16*>(sound.frames.constData());
    for (qsizetype i = 0; i < sound.frameCount(); ++i) frames.append({s[2 * i], s[2 * i + 1]});
    return frames;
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

    // What the outputs are given: stereo at half level (two cues at once stay within full
    // scale), 8-bit samples made signed, the file's rate kept.
    void cueSound_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Frames>("frames");
        QTest::newRow("16-bit mono at both ends of the scale")
            << wavOf({.rate = 22050}, samples16({32767, -32768, 1, -1}))
            << Frames{{16383, 16383}, {-16384, -16384}, {0, 0}, {-1, -1}};
        QTest::newRow("16-bit stereo keeps its channels apart")
            << wavOf({.channels = 2, .rate = 22050}, samples16({1000, -2000, -6, 7}))
            << Frames{{500, -1000}, {-3, 3}};
        QTest::newRow("8-bit is unsigned")
            << wavOf({.rate = 22050, .bits = 8}, QByteArray("\xff\x00\x80\x81", 4))
            << Frames{{16256, 16256}, {-16384, -16384}, {0, 0}, {128, 128}};
        QTest::newRow("a cut-off last frame is left out")
            << wavOf({.channels = 2, .rate = 22050}, samples16({100, 200, 300}))
            << Frames{{50, 100}};
    }

    void cueSound() {
        QFETCH(QByteArray, bytes);
        QFETCH(Frames, frames);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cue.wav"));
        QVERIFY(write(path, bytes));
        QString problem;
        const std::optional<sound::CueSound> sound = sound::readCueSound(path, &problem);
        QVERIFY2(sound, qPrintable(problem));
        QCOMPARE(sound->rate, 22050u);
        QCOMPARE(framesOf(*sound), frames);
    }

    void wavCheckLooksAtPlainFilesOnly() {
        QTemporaryDir dir;
        QVERIFY(!sound::wavProblem(dir.path()).isEmpty());
        QVERIFY(!sound::wavProblem(dir.filePath(QStringLiteral("missing.wav"))).isEmpty());
    }

    // A broken file is never handed to the sound thread; a good one is, and its play is dealt
    // with (played, or dropped without an output) without the caller waiting for it.
    void brokenFilesAreSilent() {
        QTemporaryDir dir;
        const QList<std::pair<QString, QByteArray>> broken = {
            {QStringLiteral("empty.wav"), QByteArray()},
            {QStringLiteral("text.wav"), kShortText},
            {QStringLiteral("truncated.wav"), truncated()},
            {QStringLiteral("float.wav"), floatWav()}};
        const auto dealt = [] {
            const sound::thread::Counts c = sound::thread::counts();
            return c.played + c.dropped;
        };
        const int before = dealt();
        for (const auto& [name, bytes] : broken) {
            QVERIFY(write(dir.filePath(name), bytes));
            sound::MixerPlayer player;
            player.open(dir.filePath(name));
            QVERIFY2(!player.isOpen(), qPrintable(name));
            player.play();
            player.prev();
            player.stop();
        }
        QVERIFY(write(dir.filePath(QStringLiteral("good.wav")), wav()));
        sound::MixerPlayer good;
        good.open(dir.filePath(QStringLiteral("good.wav")));
        QVERIFY(good.isOpen());
        good.play();
        good.prev();
        QTRY_COMPARE_WITH_TIMEOUT(dealt(), before + 1, 5000);
        good.close();
        QVERIFY(!good.isOpen());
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
        QCOMPARE(output, QStringLiteral("open 5 of 6, 5 plays dealt with"));
    }

    // The game's start has the sound thread wait with its library until the first window is
    // drawn; a cue before then is not kept waiting with it.
    void aCueLoadsTheDeferredSoundLibrary() {
        QTemporaryDir dir;
        for (int i = 0; i < sound::kCueCount; ++i)
            QVERIFY(write(dir.filePath(sound::cueFileLiteral(static_cast<sound::Cue>(i)).mid(1)),
                          wav()));
        QString output;
        runChild({QStringLiteral("deferred-cues"), dir.path()}, &output);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(output, QStringLiteral("open 6 of 6, 6 plays dealt with"));
    }

    // Where no sound server runs, SDL2_mixer plays the cues (loaded only then). Its disk driver
    // writes the mix to a file: two sounds at full scale played at once must add up to just
    // under full scale, not be clipped at it.
    void twoSoundsAtFullScaleDoNotClipWithoutAServer() {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.wav"));
        const QString b = dir.filePath(QStringLiteral("b.wav"));
        constexpr int kRate = 44100;
        const QList<int> loud(kRate * 3 / 10, 32767);  // 0.3 s at the top of the scale
        QVERIFY(write(a, wavOf({.rate = kRate}, samples16(loud))));
        QVERIFY(write(b, wavOf({.rate = kRate}, samples16(loud))));
        const QString mix = dir.filePath(QStringLiteral("mix.raw"));
        // Both sounds, and the mixer's buffer (2048 frames) that the second may start after.
        const qint64 bytes = (loud.size() + 2 * 2048) * 4;
        QString output;
        runChild({QStringLiteral("together"), a, b, QString::number(bytes)}, &output,
                 {{QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk")},
                  {QStringLiteral("SDL_DISKAUDIOFILE"), mix}});
        if (QTest::currentTestFailed()) return;
        QCOMPARE(output, QStringLiteral("played 2, dropped 0"));
        QFile file(mix);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QVERIFY2(raw.size() >= bytes, qPrintable(QString::number(raw.size())));
        const auto* s = reinterpret_cast<const qint16*>(raw.constData());
        constexpr int kBoth = 16383 + 16383;  // each at half its level; clipped, it would be 32767
        int top = 0;
        qsizetype both = 0;
        for (qsizetype i = 0; i < raw.size() / 2; ++i) {
            top = std::max(top, int(s[i]));
            if (s[i] == kBoth) ++both;
        }
        QCOMPARE(top, kBoth);
        QVERIFY2(both >= kRate / 10 * 2, qPrintable(QString::number(both)));  // 0.1 s overlapped
    }

  private:
    // Starts the helper program and waits a bounded time for it to end with exit code 0.
    void runChild(const QStringList& arguments, QString* output,
                  const QList<std::pair<QString, QString>>& environment = {}) {
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("PULSE_SERVER"));  // no sound server: SDL2_mixer's output
        for (const auto& [name, value] : environment) env.insert(name, value);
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
