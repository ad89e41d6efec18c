// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/grade_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <initializer_list>
#include <optional>

#include "core/paths.h"
#include "core/runtime_error.h"
#include "rules/rtf_reader.h"
#include "rules/rtf_writer.h"

namespace rules {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The bytes of the log, or nothing when there is none yet. A log that exists but cannot be
// read (a folder in its place, no permission, an I/O error) is an error naming it.
std::optional<QByteArray> readLogBytes(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return std::nullopt;

    QFile file(path);
    const bool opened = !info.isDir() && file.open(QIODevice::ReadOnly);
    QByteArray bytes = opened ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        throw core::RuntimeError(kErrFileAccess,
                                 QStringLiteral("成績ファイルを読み込めません: %1 (%2)")
                                     .arg(shown(path), info.isDir() ? QStringLiteral("フォルダです")
                                                                    : file.errorString()));
    }
    return bytes;
}

// The plain text of the log's bytes; an empty file is an empty log.
QString logText(const QString& path, const QByteArray& bytes) {
    if (bytes.isEmpty()) return QString();
    const RtfText rtf = readRtf(bytes);
    if (!rtf.isRtf) {
        throw core::RuntimeError(
            kErrBadFileFormat,
            QStringLiteral("成績ファイルがRTF形式ではないため読み込めません: %1").arg(shown(path)));
    }
    return rtf.text;
}

QString writeFailure(const QString& path, const QString& reason) {
    return QStringLiteral(
               "成績ファイルに書き込めませんでした: %1 (%2)。前の成績はそのまま残っています。")
        .arg(shown(path), reason);
}

// The lock beside the log, held for one change. The copy that holds it renames within
// milliseconds; one that died or hangs longer than this has left it, and it is taken over.
constexpr int kStaleLockMs = 30000;

enum class Locked { Yes, Busy };

Locked lockLog(QLockFile& lock, const QString& path, int waitMs) {
    lock.setStaleLockTime(kStaleLockMs);
    if (lock.tryLock(waitMs)) return Locked::Yes;
    if (lock.error() == QLockFile::LockFailedError) return Locked::Busy;
    // No file can be made beside the log (a read-only folder, a start folder that is a file):
    // the log could not be replaced either.
    throw core::RuntimeError(
        kErrFileAccess,
        writeFailure(path,
                     QStringLiteral("ロックファイル %1 を作れません").arg(shown(lock.fileName()))));
}

QString lockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

// Wmiss.rtf.wait-<time>-<process>-<count>.rec; the file being written has another ending.
QString waitingPrefix(const QString& path) {
    return QFileInfo(path).fileName() + QStringLiteral(".wait-");
}
const QString kWaitingEnding = QStringLiteral(".rec");

void replaceFile(const QString& path, std::initializer_list<QByteArrayView> parts) {
    QSaveFile file(path);
    // The explicit flush matters: Qt 6.4's commit() still renames a file whose final buffered
    // write failed (a full disk), putting a truncated log in place of the old one.
    bool written = file.open(QIODevice::WriteOnly);
    for (const QByteArrayView part : parts)
        written = written && file.write(part.data(), part.size()) == part.size();
    written = written && file.flush() && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw core::RuntimeError(kErrFileAccess, writeFailure(path, reason));
    }
}

// The record waits in a file of its own, named so that the names sort by the time of writing.
// Failing that it is lost, and the error says so.
QString keepWaitingRecord(const QString& path, const QString& record) {
    static int written = 0;
    const QString name = waitingPrefix(path) +
                         QStringLiteral("%1-%2-%3")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                             .arg(QCoreApplication::applicationPid())
                             .arg(++written) +
                         kWaitingEnding;
    const QString waiting = QFileInfo(path).dir().filePath(name);
    try {
        replaceFile(waiting, {record.toUtf8()});
    } catch (const core::RuntimeError& e) {
        throw core::RuntimeError(
            kErrFileAccess,
            QStringLiteral("成績ファイル %1 はほかのテラヴィアが使っているため、この成績を書き込め"
                           "ませんでした。成績を残すこともできませんでした: %2")
                .arg(shown(path), e.description()));
    }
    return waiting;
}

// The records that waited, in order, and their files to remove once the log holds them. A
// waiting file that cannot be read stays for a later append.
std::pair<QString, QStringList> waitingRecords(const QString& path) {
    QString text;
    QStringList read;
    for (const QString& file : waitingRecordFiles(path)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) continue;
        text += QString::fromUtf8(bytes);
        read << file;
    }
    return {text, read};
}

void appendLocked(const QString& path, const QString& records) {
    const std::optional<QByteArray> old = readLogBytes(path);
    if (const auto appended = old ? continueRtf(*old, records) : std::nullopt) {
        replaceFile(path, {QByteArrayView(*old).first(appended->kept), appended->continuation});
        return;
    }
    replaceFile(path, {writeRtf(logText(path, old.value_or(QByteArray())) + records)});
}

}  // namespace

QString gradeLogPath(const QString& startDir) {
    return core::resolveDataPath(startDir, QStringLiteral("\\Wmiss.rtf"));
}

QString loadGradeLog(const QString& path) {
    return logText(path, readLogBytes(path).value_or(QByteArray()));
}

void saveGradeLog(const QString& path, const QString& text, int lockWaitMs) {
    QLockFile lock(lockPath(path));
    if (lockLog(lock, path, lockWaitMs) == Locked::Busy) {
        throw core::RuntimeError(
            kErrFileAccess,
            writeFailure(path, QStringLiteral("ほかのテラヴィアが書き込んでいます")));
    }
    replaceFile(path, {writeRtf(text)});
}

// A log this program wrote keeps its bytes and only the records are encoded: the cost of a
// grading is one copy of the file, which the safe replacement needs anyway.
void appendToGradeLog(const QString& path, const QString& record, int lockWaitMs) {
    QLockFile lock(lockPath(path));
    if (lockLog(lock, path, lockWaitMs) == Locked::Busy) {
        const QString waiting = keepWaitingRecord(path, record);
        throw core::RuntimeError(
            kErrFileAccess,
            QStringLiteral("成績ファイル %1 はほかのテラヴィアが書き込んでいるため、この成績を今は"
                           "書き込めませんでした。成績は %2 に残してあり、次に採点するときに"
                           "成績ファイルへ加えます。")
                .arg(shown(path), shown(waiting)));
    }
    const auto [waited, waitingFiles] = waitingRecords(path);
    appendLocked(path, waited + record);
    // Removed only once the log holds them: a crash in between adds them twice, never not.
    for (const QString& file : waitingFiles) QFile::remove(file);
}

void clearGradeLog(const QString& path, int lockWaitMs) {
    saveGradeLog(path, QString(), lockWaitMs);
}

QStringList waitingRecordFiles(const QString& path) {
    const QDir folder = QFileInfo(path).dir();
    QStringList files;
    for (const QString& name : folder.entryList(
             {waitingPrefix(path) + QLatin1Char('*') + kWaitingEnding}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

}  // namespace rules
