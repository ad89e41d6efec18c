// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/marker_layout.h"

#include <QDir>
#include <QFile>

#include "core/paths.h"
#include "core/regions.h"
#include "core/runtime_error.h"

namespace rules {
namespace {

// Turns the tab-separated marker table into one vector of rectangles per region. load resolves the
// path and reads the whole file as UTF-8, and parse, which does no file access, checks the text
// row by row. The first fault throws, so a caller gets a complete layout or none.
const QString kHeader = QStringLiteral("region\tindex\tstem\tpanel\tleft\ttop\twidth\theight");

[[noreturn]] void fault(const QString& file, int line, const QString& what) {
    throw core::RuntimeError(core::kErrBadPicture,
                             QStringLiteral("マーカーの配置ファイル %1 の %2 行目が不正です: %3")
                                 .arg(QDir::toNativeSeparators(file))
                                 .arg(line)
                                 .arg(what));
}

}  // namespace

MarkerLayout MarkerLayout::load(const QString& startDir) {
    const QString path = core::resolveDataPath(startDir, kMarkerLayoutLiteral);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw core::RuntimeError(core::kErrFileNotFound,
                                 QStringLiteral("マーカーの配置ファイルを開けません: %1")
                                     .arg(QDir::toNativeSeparators(path)));
    }
    return parse(QString::fromUtf8(file.readAll()), path);
}

MarkerLayout MarkerLayout::parse(const QString& text, const QString& file) {
    MarkerLayout layout;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != kHeader)
        fault(file, 1, QStringLiteral("見出しが違います"));
    for (int n = 1; n < lines.size(); ++n) {
        // Trimming drops the carriage return of a CRLF file. It also drops trailing tabs, so a row
        // with an empty last cell fails the column count below.
        const QString line = lines[n].trimmed();
        if (line.isEmpty()) continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != 8)
            fault(file, n + 1, QStringLiteral("列の数が %1 です (8 列)").arg(cells.size()));
        const int region = core::regionOfTable(cells[0]);
        if (region < 0) fault(file, n + 1, QStringLiteral("地域「%1」はありません").arg(cells[0]));
        std::array<int, 5> numbers{};
        for (int i = 0; i < 5; ++i) {
            bool ok = false;
            // Gathers index, left, top, width and height from cells 1, 4, 5, 6 and 7: i = 0 reads
            // cell 1, i = 2 reads cell 5.
            numbers[i] = cells[i == 0 ? 1 : 3 + i].toInt(&ok);
            if (!ok)
                fault(file, n + 1,
                      QStringLiteral("「%1」は整数ではありません").arg(cells[i == 0 ? 1 : 3 + i]));
        }
        auto& markers = layout.regions_[region];
        // A marker's place in the vector is its index, so the rows of one region must run 0, 1, 2
        // without gap or repeat. Rows of different regions may be mixed, as each region has its
        // own count.
        if (numbers[0] != int(markers.size()))
            fault(file, n + 1,
                  QStringLiteral("番号 %1 は番号 %2 の次ではありません")
                      .arg(numbers[0])
                      .arg(markers.size()));
        if (cells[3] != QLatin1String("map") && cells[3] != QLatin1String("inset"))
            fault(file, n + 1, QStringLiteral("パネル「%1」はありません").arg(cells[3]));
        // Left and top are not checked and may be negative.
        if (numbers[3] <= 0 || numbers[4] <= 0)
            fault(file, n + 1, QStringLiteral("大きさが 0 以下です"));
        markers.push_back({cells[2], cells[3] == QLatin1String("inset"), numbers[1], numbers[2],
                           numbers[3], numbers[4]});
    }
    return layout;
}

}  // namespace rules
