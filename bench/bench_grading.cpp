// SPDX-License-Identifier: GPL-3.0-or-later
// Grading into grade logs of 1 KB, 100 KB, 1 MB and 10 MB, and opening 累計成績 with them: the
// log function by itself (appendToGradeLog) and the grade window's whole grading (seiseki), on
// the bundled world's database. Each iteration starts from the same log; the complexity line
// says how the cost grows with the log's size. Google Benchmark's own flags apply, e.g.
// --benchmark_filter=Append.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>

#include "data/country_data.h"
#include "grades/frm_seiseki.h"
#include "grades/grade_windows.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/quiz_state.h"
#include "rules/rtf_writer.h"
#include "rules/try_model.h"
#include "sound/sound_cues.h"

namespace {

QTemporaryDir* folder;

rules::GradeInputs inputs(int n) {
    rules::GradeInputs in;
    in.userName = QStringLiteral("太郎");
    in.regionName = QStringLiteral("ヨーロッパ");
    in.quizTypeName = QStringLiteral("国名");
    in.when = QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)).addSecs(60 * n);
    in.gradedTotal = 46;
    in.mistakes = {QStringLiteral("ポルトガル → スペイン"), QStringLiteral("オーストリア → スイス"),
                   QStringLiteral("スロバキア → チェコ")};
    return in;
}

// A log file of about `bytes` bytes of real records, written once per size and then copied.
QString logOfSize(qint64 bytes) {
    static std::map<qint64, QString> made;
    if (auto it = made.find(bytes); it != made.end()) return it->second;
    const QString one = rules::gradeRecord(inputs(0));
    const qint64 perRecord = rules::writeRtf(one + one).size() - rules::writeRtf(one).size();
    QString text;
    for (int n = 0; (n + 1) * perRecord <= bytes || n == 0; ++n)
        text += rules::gradeRecord(inputs(n));
    const QString path = folder->filePath(QStringLiteral("log-%1.rtf").arg(bytes));
    rules::saveGradeLog(path, text);
    return made[bytes] = path;
}

// The start directory's Wmiss.rtf, made a copy of the sized log again.
QString freshLog(benchmark::State& state, const QString& startDir) {
    state.PauseTiming();
    const QString original = logOfSize(state.range(0));
    const QString path = rules::gradeLogPath(startDir);
    QFile::remove(path);
    QFile::copy(original, path);
    state.SetComplexityN(QFileInfo(original).size());
    state.ResumeTiming();
    return path;
}

void countLogSize(benchmark::State& state) {
    state.counters["log_KiB"] = double(QFileInfo(logOfSize(state.range(0))).size()) / 1024;
}

void finish(benchmark::State& state) {
    countLogSize(state);
    state.SetLabel("one record appended");
}

void BM_AppendToGradeLog(benchmark::State& state) {
    const QString record = rules::gradeRecord(inputs(9999));
    for (auto _ : state) {
        const QString path = freshLog(state, folder->path());
        rules::appendToGradeLog(path, record);
    }
    finish(state);
}

// The grading at the end of a try, as the main window calls it, with the grade window loaded.
void BM_GradingWindow(benchmark::State& state) {
    rules::AppState& s = rules::state();
    s.startDir = folder->path();
    s.userName = QStringLiteral("太郎");
    s.regionName = QStringLiteral("ヨーロッパ");
    data::rsOPEN(s, 3);
    // A try of the country names with three mistakes.
    rules::TryModel tryModel;
    tryModel.options.randomOrder = false;
    tryModel.start(3, rules::QuizType::CountryName, 3, [] { return 0.0; });
    for (const QString& name : inputs(0).mistakes.mid(0, 3)) {
        rules::Question country;
        country.name = name;
        country.shortName = name;
        tryModel.judgeAnswer(country, QStringLiteral("?"));
    }

    grades::frmSEISEKI window(s);
    window.Form_Load();
    grades::GradeWindows windows(s, tryModel);
    windows.setWindows(&window, nullptr);
    QWidget parent;
    sound::SoundCues sounds;
    bool offered = false;
    for (auto _ : state) {
        freshLog(state, s.startDir);
        offered = windows.gradeTry({&parent, &sounds});
    }
    if (!offered) state.SkipWithError("the grading did not finish");
    finish(state);
}

// 累計成績: the grade window showing the whole log.
void BM_OpenWholeLog(benchmark::State& state) {
    rules::AppState& s = rules::state();
    s.startDir = folder->path();
    grades::frmSEISEKI window(s);
    window.Form_Load();
    for (auto _ : state) {
        freshLog(state, s.startDir);
        window.cmdRuikei_Click();
    }
    countLogSize(state);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const qint64 bytes : {1LL << 10, 100LL << 10, 1LL << 20, 10LL << 20}) b->Arg(bytes);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_AppendToGradeLog)->Apply(sizes);
BENCHMARK(BM_GradingWindow)->Apply(sizes);
BENCHMARK(BM_OpenWholeLog)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir temporary;
    folder = &temporary;
    // The database of the bundled world; the logs live in the temporary folder.
    data::openDatabase(rules::state(), QStringLiteral(TERRAVIA_WORLD_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
