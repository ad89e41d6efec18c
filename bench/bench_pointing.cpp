// SPDX-License-Identifier: GPL-3.0-or-later
// One answer of a try on the bundled world, offscreen, from the question shown to the answer
// judged and the next question painted: a typed country name (国名当て問題, OK pressed) beside a
// click on the map (位置当て問題, a press and release on the country's land or target). Every
// answer is right, so no box opens. A small timing harness of our own: the wall time of each
// answer, its median, 90th percentile and largest over all answers of the tries.
// Usage: bench_pointing [region] [tries] [表示の大きさ in percent]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "app/display_scale.h"
#include "app/frm_world_main.h"
#include "map/pointing_pad.h"
#include "quiz/setup_frame.h"
#include "rules/map_pointing.h"
#include "rules/marker_layout.h"
#include "rules/quiz_state.h"
#include "ui/prompts.h"

namespace {

constexpr int kCountryName = 3;
constexpr int kPointing = 4;

// A pixel of the picture that a click finds this country on, for every country placed there.
std::map<int, QPoint> clickablePixels(const rules::PointingTargets& targets) {
    std::map<int, QPoint> found;
    const QSize size = targets.index().size();
    for (const rules::PointingTarget& t : targets.targets()) {
        if (t.kind != rules::PointingTarget::Kind::NeedsMagnifier) {
            found[t.country] = t.square.center();
            continue;
        }
        for (int y = 0; y < size.height() && !found.count(t.country); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (targets.index().drawnCountryAt(x, y) == t.country) {
                    found[t.country] = QPoint(x, y);
                    break;
                }
    }
    return found;
}

void click(QWidget* widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void report(const char* what, std::vector<double> ms, const char* unit = "answers") {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * ms.size()))]; };
    std::printf("%-28s %5zu %-7s  median %6.2f ms  p90 %6.2f ms  max %6.2f ms\n", what, ms.size(),
                unit, at(0.5), at(0.9), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the game's main() applies a stored choice, before the application object exists.
    if (argc > 3) app::applyDisplayScale(std::atoi(argv[3]));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int region = argc > 1 ? std::atoi(argv[1]) : 3;
    const int tries = argc > 2 ? std::atoi(argv[2]) : 5;

    int messages = 0;
    ui::setMessageAnswerer([&](const ui::MessageRequest& request) {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return ui::Answer::Ok;
    });
    // A start directory of the benchmark's own, linking the world: the grade log goes there.
    QTemporaryDir startDir;
    for (const QFileInfo& entry : QDir(QStringLiteral(TERRAVIA_WORLD_DIR))
                                      .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName().compare(QStringLiteral("Wmiss.rtf"), Qt::CaseInsensitive) == 0)
            continue;
        QFile::link(entry.absoluteFilePath(), startDir.filePath(entry.fileName()));
    }
    rules::AppState& s = rules::state();
    s.startDir = startDir.path();
    app::frmWorldMain w(s);
    w.Form_Load();
    w.show();
    w.findChild<QPushButton*>(QStringLiteral("cmdSentakuok"))->click();
    w.menu.mnuJunji->trigger();

    const rules::RegionPointing pointing =
        rules::RegionPointing::load(s.startDir, region, rules::MarkerLayout::load(s.startDir));
    const std::map<int, QPoint> onMap = clickablePixels(pointing.regionMap());
    const std::map<int, QPoint> onInset =
        pointing.inset() ? clickablePixels(*pointing.inset()) : std::map<int, QPoint>{};

    auto* setup = w.findChild<quiz::SetupFrame*>(QStringLiteral("Frame1"));
    auto* cmdOK = w.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* answerBox = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* destination = w.findChild<QLabel*>(QStringLiteral("Label3"));
    auto* count = w.findChild<QLineEdit*>(QStringLiteral("txtKaisuu"));
    auto* pad = w.findChild<map::PointingPad*>(QStringLiteral("pointingPad"));
    auto* cmdInset = w.findChild<QPushButton*>(QStringLiteral("cmdInset"));
    const QList<QLabel*> maps = w.findChildren<QLabel*>();
    const auto pictureAt = [&](const char* name) {
        for (QLabel* label : maps)
            if (label->objectName() == QLatin1String(name)) return label->geometry().topLeft();
        return QPoint();
    };
    static const char* const kPanels[] = {"PicAsia",    "PicOseania", "PicTyuto", "PicEurop",
                                          "PicAfurika", "PicAmerica", "PicKyuso"};

    std::vector<double> typed, clicked, paintOnly;
    QElapsedTimer clock;
    for (int t = 0; t < tries; ++t) {
        for (const int type : {kCountryName, kPointing}) {
            setup->findChild<QRadioButton*>(QStringLiteral("optWhich(%1)").arg(type))
                ->setChecked(true);
            setup->findChild<QListWidget*>(QStringLiteral("lstTiiki"))->setCurrentRow(region);
            setup->findChild<QPushButton*>(QStringLiteral("cmdFra1ok"))->click();
            w.findChild<QTimer*>(QStringLiteral("Timer1"))
                ->stop();  // the flight's ticks are bench_flight's
            w.repaint();
            QApplication::processEvents();
            while (count->text() != QStringLiteral("終")) {
                const int id = s.rsRegion->field(QStringLiteral("ID")).toInt();
                const bool island = onInset.count(id) && !onMap.count(id);
                const QPoint at = island ? pictureAt("picAmerica2") + onInset.at(id)
                                         : pictureAt(kPanels[region]) + onMap.at(id);
                if (type == kCountryName) answerBox->setText(destination->text());
                // アメリカ's countries under the inset are clicked with the inset hidden, as
                // the learner hides it first.
                QWidget* inset = w.findChild<QLabel*>(QStringLiteral("picAmerica2"));
                const bool under = type == kPointing && !island && inset->isVisible() &&
                                   inset->geometry().contains(at);
                if (under) cmdInset->click();
                const QString before = count->text();
                // The floor: the same paint with no answer.
                clock.start();
                w.repaint();
                paintOnly.push_back(clock.nsecsElapsed() / 1e6);
                clock.start();
                if (type == kCountryName)
                    cmdOK->click();
                else
                    click(pad, at);
                w.repaint();  // the next question painted
                (type == kCountryName ? typed : clicked).push_back(clock.nsecsElapsed() / 1e6);
                w.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
                if (under) cmdInset->click();
                QApplication::processEvents();
                if (count->text() == before) {
                    std::fprintf(stderr, "the answer to country %d was not taken\n", id);
                    return 2;
                }
            }
            w.findChild<QPushButton*>(QStringLiteral("cmdTiikihenkou"))->click();
        }
    }
    std::printf("region %d, %d tries of each quiz type, device pixel ratio %g, %d boxes\n", region,
                tries, app.devicePixelRatio(), messages);
    report("typed name, OK", typed);
    report("click on the map", clicked);
    report("the window painted alone", paintOnly, "paints");
    return messages == 0 ? 0 : 1;
}
