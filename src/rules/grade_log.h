// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grade log file (Wmiss.rtf in the start directory): its plain text is every grade record
// in the order written. It is read whole, and replaced whole and safely: the new content is
// written beside the file and only then takes its place, so a failed write leaves the previous
// log as it was. Failures are core::RuntimeError values naming the file.

#include <QString>

namespace grades {

// Error numbers of the log, beside the platform's in core/runtime_error.h.
inline constexpr int kErrFileAccess = 75;
inline constexpr int kErrBadFileFormat = 321;

QString gradeLogPath(const QString& startDir);

// The log's plain text. A log that does not exist yet, or an empty file, is an empty log; one
// that exists but cannot be read or is not RTF is an error.
QString loadGradeLog(const QString& path);

// Replaces the log by this text.
void saveGradeLog(const QString& path, const QString& text);

// Appends one grade record to the log. A log that cannot be read is left untouched. A log that
// this program wrote is not read as text: its cost does not grow with the text's.
void appendToGradeLog(const QString& path, const QString& record);

// Empties the log, whatever it held.
void clearGradeLog(const QString& path);

}  // namespace grades
