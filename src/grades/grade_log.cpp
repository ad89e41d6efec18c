/*
 * Reads and writes the grade log as one RTF document held wholly in memory. A missing or
 * zero-length file counts as a log with no records, while a log that exists but can't be read or
 * isn't RTF raises a core::RuntimeError. appendToGradeLog depends on that difference: it loads
 * first and saves after, so a failed load ends it before anything is overwritten.
 */
#include "grades/grade_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/paths.h"
#include "core/runtime_error.h"
#include "grades/rtf_reader.h"
#include "grades/rtf_writer.h"

namespace grades {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

QString gradeLogPath(const QString& startDir) {
    return core::resolveDataPath(startDir, QStringLiteral("\\Wmiss.rtf"));
}

QString loadGradeLog(const QString& path) {
    const QFileInfo info(path);
    // A dangling symbolic link fails exists() but is still a link, so it goes on to the open below
    // and is reported, not taken for a log that was never written.
    if (!info.exists() && !info.isSymLink()) return QString();

    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        throw core::RuntimeError(kErrFileAccess,
                                 QStringLiteral("成績ファイルを読み込めません: %1 (%2)")
                                     .arg(shown(path), info.isDir() ? QStringLiteral("フォルダです")
                                                                    : file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    // readAll() can't report a failure itself; unchecked, a half-read log would be saved back by
    // an append and lose its remaining records.
    if (file.error() != QFileDevice::NoError) {
        throw core::RuntimeError(kErrFileAccess,
                                 QStringLiteral("成績ファイルを読み込めません: %1 (%2)")
                                     .arg(shown(path), file.errorString()));
    }
    if (bytes.isEmpty()) return QString();

    const RtfText rtf = readRtf(bytes);
    if (!rtf.isRtf) {
        throw core::RuntimeError(
            kErrBadFileFormat,
            QStringLiteral("成績ファイルがRTF形式ではないため読み込めません: %1").arg(shown(path)));
    }
    return rtf.text;
}

void saveGradeLog(const QString& path, const QString& text) {
    const QByteArray bytes = writeRtf(text);
    QSaveFile file(path);
    // The explicit flush matters: Qt 6.4's commit() still renames a file whose final buffered
    // write failed (a full disk), putting a truncated log in place of the old one.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                         file.flush() && file.commit();
    if (!written) {
        // Taken before cancelWriting(), which sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw core::RuntimeError(
            kErrFileAccess,
            QStringLiteral(
                "成績ファイルに書き込めませんでした: %1 (%2)。前の成績はそのまま残っています。")
                .arg(shown(path), reason));
    }
}

QString appendToGradeLog(const QString& path, const QString& record) {
    // Nothing is put between the two, so the record must bring its own line breaks.
    const QString log = loadGradeLog(path) + record;
    saveGradeLog(path, log);
    return log;
}

void clearGradeLog(const QString& path) {
    saveGradeLog(path, QString());
}

}  // namespace grades
