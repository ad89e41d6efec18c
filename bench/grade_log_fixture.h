// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Grade logs of a given size for the benchmarks: records made by the game's own gradeRecord()
// and saved as the game saves the log, each size written once into a folder and reused.

#include <QDir>
#include <QString>
#include <functional>
#include <map>

#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/rtf_writer.h"

namespace bench {

class GradeLogFixture {
  public:
    // `inputs(n)` is the n-th record of every log.
    GradeLogFixture(QString folder, std::function<rules::GradeInputs(int)> inputs)
        : folder_(std::move(folder)), inputs_(std::move(inputs)) {}

    // The path of a log of about `bytes` bytes: as many records as fit, at least one.
    QString logOfSize(qint64 bytes) {
        if (auto it = made_.find(bytes); it != made_.end()) return it->second;
        const qint64 empty = rules::writeRtf(QString()).size();
        QString text;
        qint64 size = empty;
        for (int n = 0;; ++n) {
            const QString record = rules::gradeRecord(inputs_(n));
            const qint64 added = rules::writeRtf(record).size() - empty;
            if (n > 0 && size + added > bytes) break;
            size += added;
            text += record;
        }
        const QString path = QDir(folder_).filePath(QStringLiteral("log-%1.rtf").arg(bytes));
        rules::saveGradeLog(path, text);
        return made_[bytes] = path;
    }

  private:
    QString folder_;
    std::function<rules::GradeInputs(int)> inputs_;
    std::map<qint64, QString> made_;
};

}  // namespace bench
