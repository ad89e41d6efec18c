// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grade log file (Wmiss.rtf in the start directory): its plain text is every grade record
// in the order written. It is read whole, and replaced whole and safely: the new content is
// written beside the file and only then takes its place, so a failed write leaves the previous
// log as it was. Failures are core::RuntimeError values naming the file.
//
// Two copies of the game may share one start folder. Every change of the log holds a lock file
// beside it (Wmiss.rtf.lock) from the read to the rename, so that neither rename drops the
// other's record; a lock left by a copy that died is taken over. A record that cannot get the
// lock in time waits in a file of its own beside the log and is added by the next append.

#include <QString>
#include <QStringList>

namespace rules {

// Error numbers of the log, beside the platform's in core/runtime_error.h.
inline constexpr int kErrFileAccess = 75;
inline constexpr int kErrBadFileFormat = 321;

QString gradeLogPath(const QString& startDir);

// The log's plain text. A log that does not exist yet, or an empty file, is an empty log; one
// that exists but cannot be read or is not RTF is an error.
QString loadGradeLog(const QString& path);

// How long a change waits for another copy of the game to finish its own, by default.
inline constexpr int kLockWaitMs = 5000;

// Replaces the log by this text.
void saveGradeLog(const QString& path, const QString& text, int lockWaitMs = kLockWaitMs);

// Appends one grade record to the log, after the records that waited for the lock before it. A
// log that cannot be read is left untouched. A log that this program wrote is not read as text:
// its cost does not grow with the text's. When another copy holds the lock past lockWaitMs, the
// record is kept in a waiting file and the error says so.
void appendToGradeLog(const QString& path, const QString& record, int lockWaitMs = kLockWaitMs);

// Empties the log, whatever it held.
void clearGradeLog(const QString& path, int lockWaitMs = kLockWaitMs);

// The files of records that are waiting to be added to this log, oldest first.
QStringList waitingRecordFiles(const QString& path);

}  // namespace rules
