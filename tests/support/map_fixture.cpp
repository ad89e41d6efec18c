// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/map_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <stdexcept>

#include "core/paths.h"
#include "data/country_data.h"
#include "flags/flag_catalogue.h"
#include "rules/country_index.h"
#include "rules/detail_maps.h"
#include "rules/marker_layout.h"
#include "rules/region_panels.h"
#include "ui/twips.h"

namespace testing_world {
namespace {

QSize pixels(int widthTwips, int heightTwips) {
    return QSize(ui::tw(widthTwips), ui::tw(heightTwips));
}

// The region is tested first because an island is known only by its index, and the same index in
// another region is a different country.
bool onInset(int region, int index) {
    return region == rules::kInsetRegion && rules::isInsetIsland(index);
}

// A marker grid inside the panel (or the inset): distinct places, well inside the picture.
QRect markerRect(int index) {
    // In twips, eight markers to a row. Index 9 is column 1 of row 1: left 420 + 510 = 930, top
    // 570 + 600 = 1170, and 285 wide since 9 divides by 3. The steps of 510 and 600 exceed the
    // largest width and height, so no two rectangles overlap.
    return QRect(420 + (index % 8) * 510, 570 + (index / 8) * 600, index % 3 == 0 ? 285 : 120, 120);
}

// The cells follow the header line in writeMapFiles. moveMarker finds a row by the first two and
// rewrites the fifth and sixth, so a change of columns must be made in all three places.
QString markerRow(int region, int index, const QString& stem) {
    const QRect rect = markerRect(index);
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
        .arg(data::regionTableNames()[region])
        .arg(index)
        .arg(stem, onInset(region, index) ? QStringLiteral("inset") : QStringLiteral("map"))
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height());
}

QRect pixelRect(const QRect& twips) {
    return QRect(ui::tw(twips.left()), ui::tw(twips.top()), ui::tw(twips.width()),
                 ui::tw(twips.height()));
}

// The country numbers of a map: each country's marker rectangle holds its number, the rest 0.
void writeIndex(const QString& dir, const QString& pictureLiteral, QSize size, int region,
                bool inset) {
    // One byte per pixel holds the country number itself, which limits a region to 255 countries.
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(0);
    const int count = int(flags::catalogue(region).size());
    for (int i = 0; i < count; ++i) {
        // The inset region is written in two calls, one for each value of `inset`, and each
        // country lands in exactly one of the two pictures. Other regions have no islands, so
        // their single call with false takes every country.
        if (onInset(region, i) != inset) continue;
        // Clipped to the picture, because scanLine(y)[x] checks no column and would write outside
        // the row. QRect's bottom() and right() are the last pixels inside, hence the <= in the
        // loops.
        const QRect rect = pixelRect(markerRect(i)) & image.rect();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) image.scanLine(y)[x] = uchar(i + 1);
    }
    // No folder is made here; writeMapFiles calls writePicture for the same literal first, and
    // that creates the picture's folder.
    const QString path = core::resolveDataPath(dir, rules::countryIndexLiteral(pictureLiteral));
    if (!image.save(path, "PNG")) throw std::runtime_error(("cannot write " + path).toStdString());
}

// A detail map's numbers: its country inside a margin of kDetailMargin pixels of none.
void writeDetailIndex(const QString& dir, const QString& pictureLiteral, int number) {
    QImage image(kDetailPictureSize, QImage::Format_Grayscale8);
    image.fill(0);
    // With 40 x 30 pixels and a margin of 8, the number fills columns 8 to 31 and rows 8 to 21.
    const QRect inner =
        image.rect().adjusted(kDetailMargin, kDetailMargin, -kDetailMargin, -kDetailMargin);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) image.scanLine(y)[x] = uchar(number);
    const QString path = core::resolveDataPath(dir, rules::countryIndexLiteral(pictureLiteral));
    if (!image.save(path, "PNG")) throw std::runtime_error(("cannot write " + path).toStdString());
}

// Replaces the whole file and ends the last line with a newline too. Throws if the file cannot be
// opened, so a test does not go on with a missing table.
void writeText(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + path).toStdString());
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

}  // namespace

void writePicture(const QString& dir, const QString& literal, QSize size, const QColor& colour) {
    const QString path = core::resolveDataPath(dir, literal);
    // QImage::save creates no folders, so they must exist before it runs.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Qt reads GIF but cannot write it; the picture loader goes by the content.
    if (!image.save(path, "PNG")) throw std::runtime_error(("cannot write " + path).toStdString());
}

void writeMapFiles(const QString& dir) {
    for (int r = 0; r < data::kRegionCount; ++r) {
        const rules::RegionPanel& panel = rules::regionPanels()[r];
        // Hues 45 degrees apart give each region map its own colour; seven regions reach 270,
        // within the 0 to 359 that fromHsv accepts.
        writePicture(dir, panel.mapLiteral, pixels(panel.width, panel.height),
                     QColor::fromHsv(r * 45, 60, 230));
        writeIndex(dir, panel.mapLiteral, pixels(panel.width, panel.height), r, false);
        for (const auto& [key, literal] : rules::detailMaps(r)) {
            writePicture(dir, literal, kDetailPictureSize, QColor(255, 255, 200));
            // The same numbering as on the region maps, index + 1, since 0 stands for no country.
            writeDetailIndex(dir, literal, key + 1);
        }
    }
    const rules::InsetPanel& inset = rules::americaInset();
    writePicture(dir, inset.mapLiteral, pixels(inset.width, inset.height), QColor(200, 230, 255));
    writeIndex(dir, inset.mapLiteral, pixels(inset.width, inset.height), rules::kInsetRegion, true);

    QStringList lines{QStringLiteral("region\tindex\tstem\tpanel\tleft\ttop\twidth\theight")};
    for (int r = 0; r < data::kRegionCount; ++r) {
        const QStringList& flagsOfRegion = flags::catalogue(r);
        // One row per catalogue entry, in catalogue order, so the index in the table is also the
        // one behind the marker's place and its number in the picture.
        for (int i = 0; i < flagsOfRegion.size(); ++i)
            lines << markerRow(r, i, QFileInfo(flagsOfRegion[i]).baseName());
    }
    writeText(dir + QStringLiteral("/markers.tsv"), lines);
}

// Worked out from the grid and not read from markers.tsv, so a marker shifted by moveMarker still
// gives its old place here. No region is needed, as the grid is the same for all.
QPoint markerCentrePixel(int index) {
    return pixelRect(markerRect(index)).center();
}

// Changes the table only: width and height stay, and the country numbers in the pictures remain at
// the old place.
void moveMarker(const QString& dir, int region, int index, int left, int top) {
    const QString path = dir + QStringLiteral("/markers.tsv");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Closed before writeText opens the same path again and truncates it.
    file.close();
    // The tab after the index keeps index 1 from also matching 10 to 19.
    const QString prefix =
        QStringLiteral("%1\t%2\t").arg(data::regionTableNames()[region]).arg(index);
    for (QString& line : lines) {
        if (!line.startsWith(prefix)) continue;
        QStringList cells = line.split(QLatin1Char('\t'));
        cells[4] = QString::number(left);
        cells[5] = QString::number(top);
        line = cells.join(QLatin1Char('\t'));
    }
    writeText(path, lines);
}

}  // namespace testing_world
