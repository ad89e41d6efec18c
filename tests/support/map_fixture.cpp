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
#include "rules/detail_maps.h"
#include "rules/marker_layout.h"
#include "rules/region_panels.h"
#include "ui/twips.h"

namespace testing_world {
namespace {

QSize pixels(int widthTwips, int heightTwips) {
    return QSize(ui::tw(widthTwips), ui::tw(heightTwips));
}

// A marker grid inside the panel (or the inset): distinct places, well inside the picture.
QString markerRow(int region, int index, const QString& stem) {
    const bool inset = region == map::kInsetRegion && map::isInsetIsland(index);
    const int left = 420 + (index % 8) * 510;
    const int top = 570 + (index / 8) * 600;
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
        .arg(data::regionTableNames()[region])
        .arg(index)
        .arg(stem, inset ? QStringLiteral("inset") : QStringLiteral("map"))
        .arg(left)
        .arg(top)
        .arg(index % 3 == 0 ? 285 : 120)
        .arg(120);
}

void writeText(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + path).toStdString());
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

}  // namespace

void writePicture(const QString& dir, const QString& literal, QSize size, const QColor& colour) {
    const QString path = core::resolveDataPath(dir, literal);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Qt reads GIF but cannot write it; the picture loader goes by the content.
    if (!image.save(path, "PNG")) throw std::runtime_error(("cannot write " + path).toStdString());
}

void writeMapFiles(const QString& dir) {
    for (int r = 0; r < data::kRegionCount; ++r) {
        const map::RegionPanel& panel = map::regionPanels()[r];
        writePicture(dir, panel.mapLiteral, pixels(panel.width, panel.height),
                     QColor::fromHsv(r * 45, 60, 230));
        for (const auto& [key, literal] : map::detailMaps(r))
            writePicture(dir, literal, kDetailPictureSize, QColor(255, 255, 200));
    }
    const map::InsetPanel& inset = map::americaInset();
    writePicture(dir, inset.mapLiteral, pixels(inset.width, inset.height), QColor(200, 230, 255));

    QStringList lines{QStringLiteral("region\tindex\tstem\tpanel\tleft\ttop\twidth\theight")};
    for (int r = 0; r < data::kRegionCount; ++r) {
        const QStringList& flagsOfRegion = flags::catalogue(r);
        for (int i = 0; i < flagsOfRegion.size(); ++i)
            lines << markerRow(r, i, QFileInfo(flagsOfRegion[i]).baseName());
    }
    writeText(dir + QStringLiteral("/markers.tsv"), lines);
}

void moveMarker(const QString& dir, int region, int index, int left, int top) {
    const QString path = dir + QStringLiteral("/markers.tsv");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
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
