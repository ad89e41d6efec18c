// SPDX-License-Identifier: GPL-3.0-or-later
// A second copy of the game's saving, for the grade log's tests of two processes on one log:
//   grade_log_racer append LOG NAME COUNT  appends COUNT records of NAME through the game's save
//   grade_log_racer hold LOG               holds the log's lock, says "held", and keeps it until
//                                          its standard input closes (or it is killed)

#include <QCoreApplication>
#include <QDateTime>
#include <QLockFile>
#include <cstdio>

#include "core/runtime_error.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("append")) {
        for (int n = 1; n <= args[4].toInt(); ++n) {
            rules::GradeInputs in;
            in.userName = args[3];
            in.regionName = QStringLiteral("アフリカ");
            in.quizTypeName = QStringLiteral("国名当て問題");
            in.when = QDateTime(QDate(2024, 3, 7), QTime(9, 0)).addSecs(n);
            in.gradedTotal = n;
            try {
                rules::appendToGradeLog(args[2], rules::gradeRecord(in));
            } catch (const core::RuntimeError& e) {
                std::fprintf(stderr, "%s\n", qPrintable(e.description()));
                return 1;
            }
        }
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("hold")) {
        QLockFile lock(args[2] + QStringLiteral(".lock"));
        if (!lock.tryLock(0)) return 1;
        std::puts("held");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    std::fprintf(stderr, "usage: grade_log_racer append LOG NAME COUNT | hold LOG\n");
    return 2;
}
