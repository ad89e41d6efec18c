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

    // Opens the file read-only; throws RuntimeError naming the file when it is missing or is
    // not a database.
    void open();
    void close();
    bool isOpen() const;

    QSqlDatabase handle() const;

  private:
    QString name_;
    QString filePath_;
};

}  // namespace data
