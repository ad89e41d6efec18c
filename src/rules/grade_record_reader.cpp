// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/grade_record_reader.h"

#include <QHash>
#include <QStringView>
#include <optional>
#include <vector>

namespace rules {

namespace {

const QString kFullMark = QStringLiteral("  $$$$$");
const QString kRetryMark = QStringLiteral("リトライ");
const QString kReviewMark = QStringLiteral("復習");
const QString kMistakesWord = QStringLiteral("間違い");
const QString kFaultlessFull = QStringLiteral("問 全問正解");
const QString kFaultlessRetry = QStringLiteral("問 リトライ正解");

// The log's lines; a CR before the LF (a log that went through a Windows editor) is dropped.
std::vector<QStringView> linesOf(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        QStringView line = text.mid(start, (end < 0 ? text.size() : end) - start);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        lines.push_back(line);
        if (end < 0) return lines;
        start = end + 1;
    }
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal number of at most nine digits (so that it fits an int), nothing else.
bool readNumber(QStringView text, int* value) {
    if (text.isEmpty() || text.size() > 9) return false;
    int n = 0;
    for (const QChar c : text) {
        if (!isDigit(c)) return false;
        n = n * 10 + (c.unicode() - '0');
    }
    *value = n;
    return true;
}

// h:mm:ss or hh:mm:ss.
bool isTimeText(QStringView t) {
    const qsizetype hours = t.size() - 6;
    if (hours < 1 || hours > 2) return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const bool colon = i == hours || i == hours + 3;
        if (colon ? t[i] != QLatin1Char(':') : !isDigit(t[i])) return false;
    }
    return true;
}

int digitsAt(QStringView t, qsizetype from, qsizetype count) {
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) n = n * 10 + (t[i].unicode() - '0');
    return n;
}

// The date as this program writes it, or in the other short forms a desktop may have used.
QDate dateOf(const QString& text) {
    // yyyy/MM/dd, as this program writes it, without a parse of the format for each record.
    if (text.size() == 10 && text[4] == QLatin1Char('/') && text[7] == QLatin1Char('/')) {
        bool digits = true;
        for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) digits = digits && isDigit(text[i]);
        if (digits) return QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    }
    static const char* const formats[] = {"yyyy/MM/dd",   "yyyy/M/d", "yyyy-MM-dd",
                                          "yyyy年M月d日", "yy/MM/dd", "yy/M/d"};
    for (const char* format : formats) {
        QDate date = QDate::fromString(text, QString::fromUtf8(format));
        if (!date.isValid()) continue;
        // Two-digit years are this century's.
        if (QByteArrayView(format).startsWith("yy/")) date = date.addYears(100);
        return date;
    }
    return QDate();
}

// h:mm:ss or hh:mm:ss, checked by isTimeText(); invalid past 23:59:59.
QTime timeOf(QStringView t) {
    const qsizetype hours = t.size() - 6;
    return QTime(digitsAt(t, 0, hours), digitsAt(t, hours + 1, 2), digitsAt(t, hours + 4, 2));
}

// The records' dates and times are local time. Asked for each record, the local offset costs a
// look at the system's time zone file each time (glibc's mktime): it is asked once for each
// date, and the records of a date whose offset changes during the day (a change of clocks)
// are converted one by one as before.
class LocalTimes {
  public:
    QDateTime at(QDate date, QTime time) {
        if (!date.isValid() || !time.isValid()) return QDateTime(date, time);
        auto it = offsets_.constFind(date.toJulianDay());
        if (it == offsets_.cend()) it = offsets_.insert(date.toJulianDay(), offsetAllDay(date));
        if (!*it) return QDateTime(date, time);
        return QDateTime(date, time, Qt::OffsetFromUTC, **it);
    }

  private:
    static std::optional<int> offsetAllDay(QDate date) {
        const QDateTime first(date, QTime(0, 0));
        const QDateTime last(date, QTime(23, 59, 59, 999));
        if (!first.isValid() || !last.isValid() || first.offsetFromUtc() != last.offsetFromUtc())
            return std::nullopt;
        return first.offsetFromUtc();
    }

    QHash<qint64, std::optional<int>> offsets_;
};

// The first line: name, tab, date, tab, time. The name may hold tabs of its own; the date and
// the time never do, so they are the last two fields.
bool readHeader(QStringView line, ReadRecord* r, LocalTimes& localTimes) {
    const qsizetype timeTab = line.lastIndexOf(QLatin1Char('\t'));
    if (timeTab <= 0) return false;
    const qsizetype dateTab = line.lastIndexOf(QLatin1Char('\t'), timeTab - 1);
    if (dateTab < 0 || timeTab - dateTab < 2) return false;
    const QStringView time = line.mid(timeTab + 1);
    if (!isTimeText(time)) return false;
    r->userName = line.left(dateTab).toString();
    r->dateText = line.mid(dateTab + 1, timeTab - dateTab - 1).toString();
    r->timeText = time.toString();
    r->when = localTimes.at(dateOf(r->dateText), timeOf(time));
    return true;
}

// The second line: a tab, the region, two spaces, the quiz type, then "  $$$$$" after a full
// try, "リトライ" after a mistakes-only retry or "復習" after 今日の復習.
bool readCaption(QStringView line, ReadRecord* r) {
    if (!line.startsWith(QLatin1Char('\t'))) return false;
    QStringView caption = line.mid(1);
    if (caption.endsWith(kFullMark)) {
        r->retryOnly = false;
        caption.chop(kFullMark.size());
    } else if (caption.endsWith(kRetryMark)) {
        r->retryOnly = true;
        caption.chop(kRetryMark.size());
    } else if (caption.endsWith(kReviewMark)) {
        r->retryOnly = true;
        r->review = true;
        caption.chop(kReviewMark.size());
    } else {
        return false;
    }
    const qsizetype gap = caption.indexOf(QLatin1String("  "));
    if (gap <= 0 || gap + 2 >= caption.size()) return false;
    r->regionName = caption.left(gap).toString();
    r->quizTypeName = caption.mid(gap + 2).toString();
    return true;
}

bool isStarLine(QStringView line) {
    line = line.trimmed();
    if (line.size() < 10) return false;
    for (const QChar c : line)
        if (c != QLatin1Char('*')) return false;
    return true;
}

// "<total>問 全問正解" (full try) or "<total>問 リトライ正解" (retry), after spaces.
bool readFaultlessLine(QStringView line, bool retryOnly, int* total) {
    line = line.trimmed();
    const QString& tail = retryOnly ? kFaultlessRetry : kFaultlessFull;
    return line.endsWith(tail) && readNumber(line.chopped(tail.size()), total);
}

// "間違い  <mistakes>/<total>", after spaces.
bool readMistakesLine(QStringView line, int* mistakes, int* total) {
    line = line.trimmed();
    if (!line.startsWith(kMistakesWord)) return false;
    line = line.mid(kMistakesWord.size()).trimmed();
    const qsizetype slash = line.indexOf(QLatin1Char('/'));
    return slash > 0 && readNumber(line.left(slash), mistakes) &&
           readNumber(line.mid(slash + 1), total);
}

// The record whose first line is lines[at]; its last line's index goes to *last.
bool readRecordAt(const std::vector<QStringView>& lines, size_t at, ReadRecord* r, size_t* last,
                  LocalTimes& localTimes) {
    const size_t n = lines.size();
    if (at + 3 >= n) return false;  // header, caption, count line, stars at the least
    if (!readHeader(lines[at], r, localTimes) || !readCaption(lines[at + 1], r)) return false;

    size_t j = at + 2;
    if (j + 1 < n && readFaultlessLine(lines[j], r->retryOnly, &r->gradedTotal) &&
        isStarLine(lines[j + 1])) {
        *last = j + 1;
        return true;
    }
    // Each mistake is followed by an empty line; the count line follows the last of them. A
    // mistake is never directly followed by the star line, so a mistake text that looks like a
    // count line cannot end the record early.
    while (j + 1 < n) {
        int mistakes = 0;
        if (!r->mistakes.isEmpty() && readMistakesLine(lines[j], &mistakes, &r->gradedTotal) &&
            mistakes == r->mistakes.size() && isStarLine(lines[j + 1])) {
            *last = j + 1;
            return true;
        }
        if (!lines[j + 1].isEmpty()) return false;
        r->mistakes << lines[j].toString();
        j += 2;
    }
    return false;
}

}  // namespace

GradeLogReading readGradeRecords(const QString& logText) {
    GradeLogReading reading;
    const std::vector<QStringView> lines = linesOf(logText);
    LocalTimes localTimes;
    size_t i = 0;
    while (i < lines.size()) {
        ReadRecord record;
        size_t last = 0;
        if (lines[i].contains(QLatin1Char('\t')) &&
            readRecordAt(lines, i, &record, &last, localTimes)) {
            reading.records.push_back(std::move(record));
            i = last + 1;
            continue;
        }
        if (!lines[i].trimmed().isEmpty()) ++reading.linesPassedOver;
        ++i;
    }
    return reading;
}

}  // namespace rules
