// SPDX-License-Identifier: GPL-3.0-or-later
// Writes grade records into a log as the game writes them (its own record text and its own
// append), for the black-box tests that need a log of past days: a JSON array of records on
// standard input, the log's path as the argument.
//
//   [{"user": "太郎", "region": "アジア", "type": "首都当て問題", "kind": "full",
//     "when": "2024-03-05T09:00:00", "total": 23, "mistakes": ["日本\t東京"]}, ...]
//
// kind: full, retry (the mistakes-only retry) or review (今日の復習); when: local time.

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "core/runtime_error.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: grade_log_writer <log path> < records.json\n");
        return 2;
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return 2;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (!document.isArray()) {
        std::fprintf(stderr, "not a JSON array of records: %s\n", qPrintable(error.errorString()));
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    int number = 0;
    for (const QJsonValue& value : document.array()) {
        ++number;
        const QJsonObject o = value.toObject();
        rules::GradeInputs r;
        r.userName = o[QLatin1String("user")].toString();
        r.regionName = o[QLatin1String("region")].toString();
        r.quizTypeName = o[QLatin1String("type")].toString();
        const QString kind = o[QLatin1String("kind")].toString();
        r.review = kind == QLatin1String("review");
        r.retryOnly = r.review || kind == QLatin1String("retry");
        r.when = QDateTime::fromString(o[QLatin1String("when")].toString(), Qt::ISODate);
        r.gradedTotal = o[QLatin1String("total")].toInt();
        for (const QJsonValue& m : o[QLatin1String("mistakes")].toArray())
            r.mistakes << m.toString();
        if (!r.when.isValid() || (!r.retryOnly && kind != QLatin1String("full"))) {
            std::fprintf(stderr, "record %d: no valid kind or time\n", number);
            return 2;
        }
        try {
            rules::appendToGradeLog(path, rules::gradeRecord(r));
        } catch (const core::RuntimeError& e) {
            std::fprintf(stderr, "record %d: %s\n", number, qPrintable(e.description()));
            return 1;
        }
    }
    return 0;
}
