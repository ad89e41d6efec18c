// SPDX-License-Identifier: GPL-3.0-or-later
// Writer and reader of the grade records must agree on every record the game can write: the
// fuzzer makes up tries (any learner's name without a line break, any of the regions and quiz
// types, full tries and retries, any mistake texts without a line break) and writes their
// records as the grading does, with text that is not a record before and after them. Read
// back, also through the RTF log, every record comes back field for field.

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "rules/grade_record.h"
#include "rules/grade_record_reader.h"
#include "rules/rtf_reader.h"
#include "rules/rtf_writer.h"

namespace {

const char* const kRegions[] = {"アジア",   "大洋州",   "中東", "ヨーロッパ",
                                "アフリカ", "アメリカ", "NIS"};
const char* const kQuizTypes[] = {"首都当て問題", "国旗当て問題(map有り)", "国旗当て問題(map無し)",
                                  "国名当て問題"};

// Any text without a line break: what a name box or a table field can hold. No U+0000 either,
// which no log holds (the RTF reader drops it).
QString lineText(FuzzedDataProvider& in, size_t most) {
    QString text = QString::fromUtf8(in.ConsumeRandomLengthString(most));
    for (const char16_t c : {u'\n', u'\r', u'\0'}) text.remove(QChar(c));
    return text;
}

rules::GradeInputs madeUpTry(FuzzedDataProvider& in) {
    rules::GradeInputs t;
    t.userName = lineText(in, 40);
    t.regionName = QString::fromUtf8(in.PickValueInArray(kRegions));
    t.quizTypeName = QString::fromUtf8(in.PickValueInArray(kQuizTypes));
    t.retryOnly = in.ConsumeBool();
    t.when = QDateTime(QDate(2000, 1, 1), QTime(0, 0))
                 .addSecs(in.ConsumeIntegralInRange<qint64>(0, 100LL * 365 * 24 * 3600));
    t.gradedTotal = in.ConsumeIntegralInRange<int>(0, 32767);
    const int mistakes = in.ConsumeIntegralInRange<int>(0, 8);
    for (int k = 0; k < mistakes; ++k) t.mistakes << lineText(in, 30);
    return t;
}

bool sameTry(const rules::ReadRecord& r, const rules::GradeInputs& t) {
    return r.userName == t.userName && r.when == t.when && r.regionName == t.regionName &&
           r.quizTypeName == t.quizTypeName && r.retryOnly == t.retryOnly &&
           r.gradedTotal == t.gradedTotal && r.mistakes == t.mistakes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);

    // Records in a row, as the log holds them.
    QList<rules::GradeInputs> tries;
    QString log;
    const int count = in.ConsumeIntegralInRange<int>(1, 4);
    for (int k = 0; k < count; ++k) {
        tries << madeUpTry(in);
        log += rules::gradeRecord(tries.last());
    }
    for (const QString& text : {log, rules::readRtf(rules::writeRtf(log)).text}) {
        const rules::GradeLogReading read = rules::readGradeRecords(text);
        FUZZ_CHECK(read.records.size() == tries.size());
        FUZZ_CHECK(read.linesPassedOver == 0);
        for (qsizetype k = 0; k < tries.size(); ++k) FUZZ_CHECK(sameTry(read.records[k], tries[k]));
    }

    // Whatever stands before a record (a cut record, notes, anything), the record is read; so
    // is it when anything follows on the lines after it.
    const QString before = QString::fromUtf8(in.ConsumeRandomLengthString(400));
    const QString after = QString::fromUtf8(in.ConsumeRemainingBytesAsString());
    const rules::GradeInputs& last = tries.last();
    const rules::GradeLogReading read =
        rules::readGradeRecords(before + rules::gradeRecord(last) + QLatin1Char('\n') + after);
    bool found = false;
    for (const rules::ReadRecord& r : read.records) found = found || sameTry(r, last);
    FUZZ_CHECK(found);
    return 0;
}
