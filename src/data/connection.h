// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single connection to the country database, world.db (SQLite), opened read-only.

#include <QSqlDatabase>
#include <QString>

namespace data {

inline const QString kDatabaseLiteral = QStringLiteral("\\world.db");

class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The data source: the path of the database file.
    void setDataSource(const QString& filePath) { filePath_ = filePath; }
    const QString& dataSource() const { return filePath_; }
    // The data source as the learner reads it in a message.
    QString displayName() const;

    // Opens the file read-only; throws RuntimeError naming the file when it is missing, empty
    // or not a database. Whether it holds the right tables is schemaProblems' (schema.h) job.
    void open();
    void close();
    bool isOpen() const;

    QSqlDatabase handle() const;

  private:
    QString name_;
    QString filePath_;
};

}  // namespace data
