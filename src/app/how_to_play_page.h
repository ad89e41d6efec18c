// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of あそびかた, one page of HTML with the pictures of resources/help/: how a try goes,
// typing Japanese, the suffix list, the quiz types, the notations, the 設定 items, the retries,
// the grades, データ検索, and the table of the seven regions read from the database.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace app {

struct RegionRow {
    QString caption;           // the region list's entry
    QString holds;             // what the region holds, in words
    std::optional<int> asked;  // countries of its table; none when it could not be read
    QStringList examples;      // its first short names
};

// The seven regions as the database tells them; a table that cannot be read (or no database)
// gives a row without a count, and problem says why.
std::vector<RegionRow> regionRows(const data::Connection* db, QString* problem);

// The page: rows for the table, and the short and full name of one country to show 簡単表記
// and 詳細表記 (empty when the database gave none).
QString howToPlayPage(const std::vector<RegionRow>& rows, const QString& problem,
                      const QString& shortName, const QString& fullName);

}  // namespace app
