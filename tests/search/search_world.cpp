/*
 * Fills a test world's directory with single-colour map and detail pictures and a generated marker
 * table. addMapFiles writes the fixed region maps first, then the pictures that map::detailMaps
 * lists for each region, and last markers.tsv. A file that cannot be written raises an exception,
 * so a test does not go on with half a set.
 */
#include "search_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <stdexcept>

#include "data/country_data.h"
#include "map/detail_maps.h"
#include "map/region_panels.h"

namespace search_testing {
namespace {

// Creates the directory first, because QImage::save does not.
void writePicture(const QString& path, const QColor& colour, int width, int height) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    // Qt writes no GIF or JPEG here; the picture loader goes by the content.
    if (!image.save(path, "PNG")) throw std::runtime_error(("cannot write " + path).toStdString());
}

}  // namespace

void addMapFiles(testing_world::TestWorld& world, int markersPerRegion) {
    for (const char* literal : {"\\asia.jpg", "\\oseania.jpg", "\\Tyuto.jpg", "\\europ.jpg",
                                "\\afurika.jpg", "\\america.jpg", "\\america2.jpg", "\\kyuuso.jpg"})
        writePicture(world.file(QString::fromUtf8(literal)), QColor(140, 190, 230), 60, 60);
    for (int region = 0; region < data::kRegionCount; ++region) {
        // The width carries the key: key 4 gives a picture 34 pixels wide.
        for (const auto& [key, literal] : map::detailMaps(region))
            writePicture(world.file(literal), QColor(200, 200, 120), 30 + key, 20);
    }
    QString text = QStringLiteral("region\tindex\tstem\tpanel\tleft\ttop\twidth\theight\n");
    for (int region = 0; region < data::kRegionCount; ++region) {
        for (int i = 0; i < markersPerRegion; ++i) {
            const bool inset = region == 5 && map::isInsetIsland(i);
            // The index fills both places marked %2, so index 3 gives stem c3, at left 630 and top
            // 615.
            text += QStringLiteral("%1\t%2\tc%2\t%3\t%4\t%5\t255\t255\n")
                        .arg(data::regionTableNames()[region])
                        .arg(i)
                        .arg(inset ? QStringLiteral("inset") : QStringLiteral("map"))
                        .arg(450 + 60 * i)
                        .arg(480 + 45 * i);
        }
    }
    // WriteOnly truncates, so a second call replaces the layout.
    QFile file(world.path() + QStringLiteral("/markers.tsv"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write markers.tsv");
}

}  // namespace search_testing
