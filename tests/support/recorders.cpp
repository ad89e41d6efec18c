// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recorders.h"

#include <QFileInfo>

#include "core/platform.h"
#include "sound/wav_check.h"

namespace testing_seams {
namespace {

// Puts doubles in place of message boxes, modal windows, sound players and the program's end, all
// writing to one shared record. That record is a function-local static, made at first use, and the
// handlers fetch it through this accessor instead of capturing it. A test calls install() first,
// fills in answers or callbacks on the record it gets back, runs the code and reads the record.
// reset() takes the handlers out but leaves the record's contents until the next install().
Seams& seams() {
    static Seams instance;
    return instance;
}

class RecordingPlayer : public sound::SoundPlayer {
  public:
    void open(const QString& filePath) override {
        // Only the bare file name is kept, so entries do not depend on the directory a test runs
        // in.
        name_ = QFileInfo(filePath).fileName();
        // Silent exactly where the real player is: a missing or broken file.
        opened_ = sound::wavProblem(filePath).isEmpty();
        // The open is recorded even for a bad file; the check above only affects the commands that
        // follow.
        seams().sounds << name_ + QStringLiteral(":open");
    }
    void play() override { record("play"); }
    void prev() override { record("prev"); }
    void stop() override { record("stop"); }
    void close() override { record("close"); }

  private:
    // A player whose file is missing stays silent, like the real one.
    void record(const char* command) {
        // For a broken x.wav, the calls open, play, stop, close leave just "x.wav:open" and
        // "x.wav:close".
        if (opened_ || QLatin1String(command) == QLatin1String("close"))
            seams().sounds << name_ + QLatin1Char(':') + QLatin1String(command);
    }
    QString name_;
    bool opened_ = false;
};

}  // namespace

QStringList Seams::messageTexts() const {
    QStringList texts;
    for (const auto& m : messages) texts << m.text;
    return texts;
}

QStringList Seams::soundsOf(const QString& fileName) const {
    QStringList commands;
    for (const QString& entry : sounds) {
        // The colon belongs to the prefix, so a longer file name that starts the same does not
        // match. For "ok.wav:play" the name has 6 characters and mid(7) gives "play".
        if (entry.startsWith(fileName + QLatin1Char(':')))
            commands << entry.mid(fileName.size() + 1);
    }
    return commands;
}

Seams& install() {
    // Assigns into the same object, so a reference from an earlier install() stays valid and sees
    // the emptied record.
    seams() = Seams();
    ui::setMessageAnswerer([](const ui::MessageRequest& request) {
        Seams& s = seams();
        s.messages << request;
        // Runs after the box is recorded and before the queue is read, so the callback finds its
        // own box in messages and can still push the answer to it.
        if (s.onMessage) s.onMessage(request);
        if (!s.answers.empty()) {
            const ui::Answer a = s.answers.front();
            s.answers.pop_front();
            return a;
        }
        return request.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    });
    ui::setModalActor([](QDialog* window) {
        if (seams().onModal) seams().onModal(window);
    });
    sound::setPlayerFactory([] { return std::make_unique<RecordingPlayer>(); });
    core::resetProgramEnd();
    core::setProgramEnder([] { ++seams().programEnds; });
    return seams();
}

void reset() {
    ui::setMessageAnswerer({});
    ui::setModalActor({});
    sound::setPlayerFactory({});
    core::setProgramEnder({});
    core::resetProgramEnd();
    // install() does not set the random source or the clock; they are cleared here for tests that
    // set them themselves.
    core::setRandomSource({});
    core::setClock({});
}

}  // namespace testing_seams
