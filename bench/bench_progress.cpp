// SPDX-License-Identifier: GPL-3.0-or-later
// 成績の推移 with grade logs of 1 KB, 1 MB and 10 MB (10,000 records): opening the window (the
// log read, every record parsed, the chart and the table of the default choice, the window
// drawn once) and a change of the chosen region (chart and table again), on the bundled
// world's database. The logs hold tries of two learners in all regions and quiz types, each
// with a few mistakes of the capital quiz's length, as the game writes them.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/regions.h"
#include "data/country_data.h"
#include "grade_log_fixture.h"
#include "grades/progress_window.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/quiz_state.h"
#include "rules/quiz_type.h"

namespace {

QTemporaryDir* folder;
QVector<QStringList> mistakesByRegion;  // "国名2\t首都" of every country, per region

rules::GradeInputs inputs(int n) {
    rules::GradeInputs in;
    in.userName = n % 3 == 2 ? QStringLiteral("花子") : QStringLiteral("太郎");
    const int region = n % core::kRegionCount;
    in.regionName = core::regions()[region].caption;
    in.quizTypeName = rules::traits(static_cast<rules::QuizType>((n / 7) % 4)).name;
    in.when = QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)).addSecs(600LL * n);
    in.retryOnly = n % 5 == 4;
    const QStringList& countries = mistakesByRegion[region];
    in.gradedTotal = int(countries.size());
    for (int k = 0; k < 4; ++k) in.mistakes << countries[(n * 7 + k * 3) % countries.size()];
    return in;
}

// A log of about `bytes` bytes of records, written once per size and then copied.
QString logOfSize(qint64 bytes) {
    static bench::GradeLogFixture logs(folder->path(), inputs);
    return logs.logOfSize(bytes);
}

void useLog(benchmark::State& state) {
    const QString path = rules::gradeLogPath(folder->path());
    QFile::remove(path);
    QFile::copy(logOfSize(state.range(0)), path);
    state.SetComplexityN(QFileInfo(path).size());
}

void count(benchmark::State& state, const grades::ProgressWindow& window) {
    state.counters["log_KiB"] = double(QFileInfo(logOfSize(state.range(0))).size()) / 1024;
    state.counters["records"] = double(window.reading().records.size());
    state.counters["tries_shown"] = double(window.progress().tries.size());
}

void BM_OpenProgressWindow(benchmark::State& state) {
    useLog(state);
    grades::ProgressWindow window;
    for (auto _ : state) {
        window.reload(rules::state());
        window.show();
        benchmark::DoNotOptimize(window.grab());  // drawn once, chart and table included
        window.hide();
    }
    count(state, window);
}

// The chart and table following a new choice of region.
void BM_ChooseRegion(benchmark::State& state) {
    useLog(state);
    grades::ProgressWindow window;
    window.reload(rules::state());
    window.show();
    auto* regionList = window.findChild<QComboBox*>(QStringLiteral("regionList"));
    int region = 0;
    for (auto _ : state) {
        region = (region + 1) % core::kRegionCount;
        regionList->setCurrentIndex(region);
        benchmark::DoNotOptimize(window.grab());
    }
    count(state, window);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const qint64 bytes : {1LL << 10, 1LL << 20, 10LL << 20}) b->Arg(bytes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_OpenProgressWindow)->Apply(sizes);
BENCHMARK(BM_ChooseRegion)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir temporary;
    folder = &temporary;
    rules::AppState& s = rules::state();
    s.startDir = temporary.path();
    s.userName = QStringLiteral("太郎");
    data::openDatabase(s, QStringLiteral(TERRAVIA_WORLD_DIR));
    for (int region = 0; region < core::kRegionCount; ++region) {
        data::rsOPEN(s, region);
        QStringList countries;
        for (s.rsRegion->moveFirst(); !s.rsRegion->eof(); s.rsRegion->moveNext())
            countries << s.rsRegion->field(QStringLiteral("国名2")).toString() + QLatin1Char('\t') +
                             s.rsRegion->field(QStringLiteral("首都")).toString();
        mistakesByRegion << countries;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
