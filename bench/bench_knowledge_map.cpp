// SPDX-License-Identifier: GPL-3.0-or-later
// 成績の推移's map of what the learner knows, on the bundled world's maps: a region chosen (its
// map and numbers read, the countries tinted by their recall) and the map painted at the size
// the window gives it; another choice in the same region (only tinted anew); and a repaint alone,
// as after a resize or a hover's tooltip. Every country has a history of a dozen answers over a
// year, a fifth never asked. The first argument is the display scale in percent (100 or 200), as
// 表示の大きさ sets it.
//
//     bench_knowledge_map 200 [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "core/regions.h"
#include "flags/flag_catalogue.h"
#include "grades/knowledge_map.h"
#include "rules/review_schedule.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 5), QTime(9, 0));
// The map's area in 成績の推移 at its first size (1000 × 660).
const QSize kShownSize(571, 355);

struct RegionData {
    QVector<rules::CountryRow> countries;
    QVector<rules::CountrySchedule> schedule;
};

RegionData dataOf(int region) {
    RegionData d;
    QRandomGenerator random(quint32(region + 1));
    QVector<rules::CountryHistory> history;
    const qint64 start = kNow.addDays(-365).toMSecsSinceEpoch();
    for (int id = 1; id <= int(flags::catalogue(region).size()); ++id) {
        d.countries << rules::CountryRow{id, QString(), QStringLiteral("国%1").arg(id), QString(),
                                         QString()};
        rules::CountryHistory h{id, {}};
        if (id % 5 != 0) {
            qint64 at = start + qint64(random.bounded(30)) * 86'400'000;
            for (int k = 0; k < 12; ++k) {
                h.answers << rules::Answer{at, random.bounded(4) != 0};
                at += qint64(random.bounded(1, 30)) * 86'400'000;
            }
        }
        history << h;
    }
    d.schedule = rules::scheduleOf(history);
    return d;
}

void paint(grades::KnowledgePicture& map, QImage& canvas) {
    canvas.fill(Qt::white);
    map.render(&canvas);
}

QImage canvasFor(const QWidget& map) {
    const qreal ratio = qApp->devicePixelRatio();
    QImage canvas(map.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    return canvas;
}

void BM_RegionChosenAndPainted(benchmark::State& state) {
    const int region = int(state.range(0));
    const RegionData d = dataOf(region);
    grades::KnowledgePicture map;
    map.resize(kShownSize);
    QImage canvas = canvasFor(map);
    for (auto _ : state) {
        map.forgetPictures();  // as when the window opens
        map.showRegion(QStringLiteral(TERRAVIA_WORLD_DIR), region, d.countries, d.schedule, kNow);
        paint(map, canvas);
    }
    state.SetLabel(core::regions()[region].caption.toStdString());
}

// Another quiz type or learner chosen: the region's maps are read already, only tinted anew.
void BM_ChoiceInTheSameRegion(benchmark::State& state) {
    const int region = int(state.range(0));
    const RegionData d = dataOf(region);
    grades::KnowledgePicture map;
    map.resize(kShownSize);
    QImage canvas = canvasFor(map);
    map.showRegion(QStringLiteral(TERRAVIA_WORLD_DIR), region, d.countries, d.schedule, kNow);
    for (auto _ : state) {
        map.showRegion(QStringLiteral(TERRAVIA_WORLD_DIR), region, d.countries, d.schedule, kNow);
        paint(map, canvas);
    }
    state.SetLabel(core::regions()[region].caption.toStdString());
}

void BM_Repaint(benchmark::State& state) {
    const int region = int(state.range(0));
    const RegionData d = dataOf(region);
    grades::KnowledgePicture map;
    map.resize(kShownSize);
    map.showRegion(QStringLiteral(TERRAVIA_WORLD_DIR), region, d.countries, d.schedule, kNow);
    QImage canvas = canvasFor(map);
    for (auto _ : state) paint(map, canvas);
    state.SetLabel(core::regions()[region].caption.toStdString());
}

BENCHMARK(BM_RegionChosenAndPainted)
    ->DenseRange(0, core::kRegionCount - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChoiceInTheSameRegion)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray scale = argc > 1 && argv[1][0] != '-' ? QByteArray(argv[1]) : "100";
    if (argc > 1 && argv[1][0] != '-') {
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale.toDouble() / 100));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    std::printf("display scale %s %%: device pixel ratio %.1f\n", scale.constData(),
                qApp->devicePixelRatio());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
