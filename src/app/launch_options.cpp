// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launch_options.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/legal_notice.h"

namespace app {
namespace {

// Answers the two information options on stdout, and takes over Qt's message handling while the
// application object is being made. ScreenWatch installs holdOrEnd, which queues ordinary messages
// and ends the process on a fatal one; connected() puts the earlier handler back and replays the
// queue through it. A message handler is a plain function with no object to reach, so the queue
// and the earlier handler are shared at file level, which suits one watch at a time.
void print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

QString versionText() {
    return QStringLiteral("terravia (テラヴィア) " TERRAVIA_VERSION "\n") + kCopyrightLine +
           QLatin1Char('\n') + kLicenceNotice + QLatin1Char('\n') + kLicenceWhere +
           QLatin1Char('\n');
}

QString helpText() {
    return QStringLiteral(
        "使い方: terravia [--help | --version]\n"
        "テラヴィアは、世界の国々の名前・首都・国旗・位置を覚える地理の学習ゲームです。\n"
        "引数なしで起動すると、名前の入力から始まります。データ (world.db、地図、国旗、音) は\n"
        "起動したときのフォルダから読み、成績はそのフォルダの Wmiss.rtf に書きます。\n"
        "\n"
        "  --help     この説明を表示して終了します\n"
        "  --version  バージョンとライセンスを表示して終了します\n");
}

// The one line for a start without a screen, naming what the program was told to connect to.
QString noScreenLine() {
    QStringList told;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const QByteArray value = qgetenv(name);
        // A variable set to empty text counts as unset, so with only DISPLAY=:9 in force the line
        // names just that.
        if (!value.isEmpty())
            told << QStringLiteral("%1=%2").arg(QLatin1String(name), QString::fromLocal8Bit(value));
    }
    const QString where = told.isEmpty()
                              ? QStringLiteral("DISPLAY も WAYLAND_DISPLAY も設定されていません")
                              : told.join(QStringLiteral("、"));
    return QStringLiteral("terravia: 画面に接続できないため起動できません (%1)。").arg(where);
}

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;

// The only fatal message the application object's constructor gives is Qt's failure to
// initialise its platform, after which Qt would abort.
void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noScreenLine().toLocal8Bit().constData());
        std::fflush(stderr);
        // Ends at once, without destructors or exit handlers, since the application object is only
        // half built; stdio is not sure to be flushed either, hence the fflush before.
        std::_Exit(1);
    }
    held.push_back({type, context.category ? QByteArray(context.category) : QByteArray(), text});
}

}  // namespace

std::optional<int> answerInformationRequest(int argc, char* argv[]) {
    // Only a lone option is answered: `--help x` has argc 3 and goes on to the game.
    if (argc != 2) return std::nullopt;
    if (std::strcmp(argv[1], "--version") == 0) {
        print(versionText());
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        print(helpText());
        return 0;
    }
    return std::nullopt;
}

ScreenWatch::ScreenWatch() {
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

ScreenWatch::~ScreenWatch() {
    connected();
}

void ScreenWatch::connected() {
    // Runs a second time from the destructor after an explicit call; the flag keeps that from
    // replacing a handler installed since.
    if (!watching_) return;
    watching_ = false;
    // Must come before the replay, or a message logged during it would land in the queue again.
    qInstallMessageHandler(previousHandler);
    const std::vector<HeldMessage> messages = std::move(held);
    held.clear();
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        if (previousHandler)
            previousHandler(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}

}  // namespace app
