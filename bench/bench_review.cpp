// SPDX-License-Identifier: GPL-3.0-or-later
// The review schedule from grade logs of 1 MB and 10 MB (about 10,000 records): the log file
// read and every record parsed, then for one region and quiz type each country's answers, its
// FSRS card replayed and the countries due now; and the counts the region list shows, the
// same for all seven regions of one quiz type. The logs hold full tries, each followed by the
// retry of its mistakes, of two learners in all regions and quiz types over a year, with the
// countries of the bundled world's database. The two parts are also measured apart: the file
// to its records, and the records to the countries due.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/regions.h"
#include "data/country_data.h"
#include "grade_log_fixture.h"
#include "rules/answer_history.h"
#include "rules/grade_log.h"
#include "rules/grade_progress.h"
#include "rules/grade_record.h"
#include "rules/grade_record_reader.h"
#include "rules/quiz_state.h"
#include "rules/quiz_type.h"
#include "rules/review_schedule.h"

namespace {

QTemporaryDir* folder;
QVector<QVector<rules::CountryRow>> countriesByRegion;
const QDateTime kStart(QDate(2024, 3, 5), QTime(9, 5, 7));

QString typeName(int type) {
    return rules::traits(static_cast<rules::QuizType>(type)).name;
}

// The n-th full try, or (odd n) the retry of the mistakes of the try before it.
rules::GradeInputs inputs(int n) {
    const int tryNumber = n / 2;
    rules::GradeInputs in;
    in.userName = tryNumber % 3 == 2 ? QStringLiteral("花子") : QStringLiteral("太郎");
    const int region = tryNumber % core::kRegionCount;
    in.regionName = core::regions()[region].caption;
    in.quizTypeName = typeName((tryNumber / 7) % 4);
    in.when = kStart.addSecs(3000LL * n);
    in.retryOnly = n % 2 == 1;
    const QVector<rules::CountryRow>& countries = countriesByRegion[region];
    const auto mistake = [&](int k) {
        const rules::CountryRow& c = countries[(tryNumber * 7 + k * 3) % countries.size()];
        return c.shortName + QLatin1Char('\t') + c.capital;
    };
    if (in.retryOnly) {
        in.gradedTotal = 4;
        in.mistakes << mistake(tryNumber % 4);
    } else {
        in.gradedTotal = int(countries.size());
        for (int k = 0; k < 4; ++k) in.mistakes << mistake(k);
    }
    return in;
}

// A log of about `bytes` bytes of records, written once per size.
QString logOfSize(qint64 bytes) {
    static bench::GradeLogFixture logs(folder->path(), inputs);
    return logs.logOfSize(bytes);
}

QDateTime nowAfterLog(const rules::GradeLogReading& reading) {
    return reading.records.back().when.addDays(1);
}

rules::DueReviews dueIn(const rules::GradeLogReading& reading, int region, int type) {
    const auto history = rules::answerHistory(
        reading.records, {QStringLiteral("太郎"), core::regions()[region].caption, typeName(type)},
        countriesByRegion[region], nowAfterLog(reading));
    return rules::dueReviews(rules::scheduleOf(history), nowAfterLog(reading));
}

void count(benchmark::State& state, const rules::GradeLogReading& reading, int due) {
    state.counters["log_KiB"] = double(QFileInfo(logOfSize(state.range(0))).size()) / 1024;
    state.counters["records"] = double(reading.records.size());
    state.counters["due"] = due;
}

// From the file to the countries due in the first `regions` regions for one quiz type: one
// region for 今日の復習, all seven for the counts of the region list.
void BM_DueFromLog(benchmark::State& state) {
    const QString path = logOfSize(state.range(0));
    const int regions = int(state.range(1));
    rules::GradeLogReading reading;
    int due = 0;
    for (auto _ : state) {
        reading = rules::readGradeRecords(rules::loadGradeLog(path));
        due = 0;
        for (int region = 0; region < regions; ++region) due += dueIn(reading, region, 0).dueCount;
        benchmark::DoNotOptimize(due);
    }
    count(state, reading, due);
}

// The part before: the file read and its records parsed.
void BM_RecordsFromLog(benchmark::State& state) {
    const QString path = logOfSize(state.range(0));
    rules::GradeLogReading reading;
    for (auto _ : state) {
        reading = rules::readGradeRecords(rules::loadGradeLog(path));
        benchmark::DoNotOptimize(reading.records.size());
    }
    count(state, reading, 0);
}

// The part after the records are read: history, cards and due countries of one choice.
void BM_ScheduleFromRecords(benchmark::State& state) {
    const rules::GradeLogReading reading =
        rules::readGradeRecords(rules::loadGradeLog(logOfSize(state.range(0))));
    int due = 0;
    for (auto _ : state) {
        due = dueIn(reading, 0, 0).dueCount;
        benchmark::DoNotOptimize(due);
    }
    count(state, reading, due);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const qint64 bytes : {1LL << 20, 10LL << 20}) b->Arg(bytes);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DueFromLog)
    ->ArgsProduct({{1LL << 20, 10LL << 20}, {1, core::kRegionCount}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsFromLog)->Apply(sizes);
BENCHMARK(BM_ScheduleFromRecords)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir temporary;
    folder = &temporary;
    rules::AppState& s = rules::state();
    s.startDir = temporary.path();
    data::openDatabase(s, QStringLiteral(TERRAVIA_WORLD_DIR));
    for (int region = 0; region < core::kRegionCount; ++region) {
        data::rsOPEN(s, region);
        QVector<rules::CountryRow> countries;
        for (s.rsRegion->moveFirst(); !s.rsRegion->eof(); s.rsRegion->moveNext())
            countries << rules::CountryRow{s.rsRegion->field(QStringLiteral("ID")).toInt(),
                                           s.rsRegion->field(QStringLiteral("国名")).toString(),
                                           s.rsRegion->field(QStringLiteral("国名2")).toString(),
                                           s.rsRegion->field(QStringLiteral("首都")).toString(),
                                           s.rsRegion->field(QStringLiteral("首都2")).toString()};
        countriesByRegion << countries;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
