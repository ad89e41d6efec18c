// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which country of a region a mistake text of the grade log names: the name as the try showed
// it (short or detailed) before the tab, or in the capital quiz the capital after it. Both the
// most-missed table and the answer history map mistakes back to countries through it.

#include <QHash>
#include <QString>
#include <QVector>

namespace data {
class Connection;
}

namespace rules {

// A country of the region table, with the fields a mistake text can name.
struct CountryRow {
    int id = 0;
    QString name;       // 国名 (detailed)
    QString shortName;  // 国名2
    QString capital;    // 首都
    QString capital2;   // 首都2
};

// The countries of a region table, in its order. Throws core::RuntimeError naming the table
// when it cannot be read.
QVector<CountryRow> countryRowsOf(data::Connection& db, const QString& table);

class MistakeCountries {
  public:
    explicit MistakeCountries(const QVector<CountryRow>& countries);

    // The index in `countries` of the country the text names, or -1 for none. Of two countries
    // with the same name the first in the table wins.
    int find(const QString& mistake) const;

  private:
    QHash<QString, int> byName_;
    QHash<QString, int> byCapital_;
};

}  // namespace rules
