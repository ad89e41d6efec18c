// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/connection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

#include "core/runtime_error.h"

namespace data {

using core::RuntimeError;

// Wraps one named entry in Qt's registry of database connections. The object holds only the
// entry's name and the file path, and its methods look the database up by name each time; the UUID
// keeps two objects from sharing an entry. The data source must be set before open(). The entry
// outlives close() and goes with the destructor.
Connection::Connection()
    : name_(QStringLiteral("terravia-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

Connection::~Connection() {
    close();
    // Qt wants no QSqlDatabase copy in use when an entry is removed; the one in close() is gone by
    // now, and handles or queries taken elsewhere must be too.
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

QString Connection::displayName() const {
    return QDir::toNativeSeparators(filePath_);
}

void Connection::open() {
    const QString shown = displayName();
    if (isOpen())
        throw RuntimeError(core::kErrObjectOpen,
                           QStringLiteral("データベースは既に開いています: %1").arg(shown));
    const QFileInfo info(filePath_);
    if (!info.exists() || !info.isFile()) {
        throw RuntimeError(core::kErrFileNotFound,
                           QStringLiteral("データベース ファイルが見つかりません: %1").arg(shown));
    }
    // SQLite takes an empty file for an empty database; no world.db is ever empty, so say so
    // here rather than report every table as missing.
    if (info.size() == 0) {
        throw RuntimeError(
            core::kErrDatabase,
            QStringLiteral(
                "データベース ファイルが空です (0 バイト)。国のデータが入っていません: %1")
                .arg(shown));
    }
    // A second open() reuses the entry, because addDatabase with a name in use would replace that
    // connection. The false keeps database() from opening it by itself.
    QSqlDatabase db = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                    : QSqlDatabase::addDatabase("QSQLITE", name_);
    if (!db.isValid()) {
        throw RuntimeError(
            core::kErrDatabase,
            QStringLiteral("データベースを読む部品 (Qt の SQLite ドライバー、libqt6sql6-sqlite) "
                           "がインストールされていないため、開けません: %1")
                .arg(shown));
    }
    db.setDatabaseName(filePath_);
    // Connect options are read when the database opens, so they must be set before db.open().
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        throw RuntimeError(
            core::kErrDatabase,
            QStringLiteral("データベース ファイルを開けません。読む権限がないか、壊れています: %1")
                .arg(shown));
    }
    // SQLite opens any file lazily; reading the schema tells a database from other files.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // Assigning an empty query releases the probe's statement before the database under it is
        // closed.
        probe = QSqlQuery();
        db.close();
        throw RuntimeError(core::kErrDatabase,
                           QStringLiteral("データベース ファイルとして読めません。"
                                          "データベースではないファイルか、壊れています: %1")
                               .arg(shown));
    }
}

void Connection::close() {
    if (QSqlDatabase::contains(name_)) {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) db.close();
    }
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QSqlDatabase Connection::handle() const {
    return QSqlDatabase::database(name_, false);
}

}  // namespace data
