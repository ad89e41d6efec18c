// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/grade_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <initializer_list>
#include <optional>

#include "core/paths.h"
#include "core/runtime_error.h"
#include "rules/rtf_reader.h"
#include "rules/rtf_writer.h"

namespace grades {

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
        throw core::RuntimeError(
            kErrFileAccess,
            QStringLiteral(
                "成績ファイルに書き込めませんでした: %1 (%2)。前の成績はそのまま残っています。")
                .arg(shown(path), reason));
    }
}

}  // namespace

QString gradeLogPath(const QString& startDir) {
    return core::resolveDataPath(startDir, QStringLiteral("\\Wmiss.rtf"));
}

QString loadGradeLog(const QString& path) {
    return logText(path, readLogBytes(path).value_or(QByteArray()));
}

void saveGradeLog(const QString& path, const QString& text) {
    replaceFile(path, {writeRtf(text)});
}

// A log this program wrote keeps its bytes and only the record is encoded: the cost of a
// grading is one copy of the file, which the safe replacement needs anyway.
void appendToGradeLog(const QString& path, const QString& record) {
    const std::optional<QByteArray> old = readLogBytes(path);
    if (const auto appended = old ? continueRtf(*old, record) : std::nullopt) {
        replaceFile(path, {QByteArrayView(*old).first(appended->kept), appended->continuation});
        return;
    }
    saveGradeLog(path, logText(path, old.value_or(QByteArray())) + record);
}

void clearGradeLog(const QString& path) {
    saveGradeLog(path, QString());
}

}  // namespace grades
