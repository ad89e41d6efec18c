// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a region table holds, as あそびかた tells it: how many countries a try asks and the
// short names (国名2) of its first ones, read from world.db at the time it is shown.

#include <QString>
#include <QStringList>

namespace data {

class Connection;

struct RegionSummary {
    int countries = 0;
    QStringList firstShortNames;  // up to the number asked, in table order
    QString firstFullName;        // 国名 of the first country
};

// Throws RuntimeError naming the file and the table when the table cannot be read.
RegionSummary regionSummary(const Connection& db, const QString& table, int examples);

}  // namespace data
