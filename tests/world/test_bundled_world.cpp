// SPDX-License-Identifier: GPL-3.0-or-later
// The committed world/ read with the program's own code: database layer, path resolver,
// picture loading, flag catalogue, detail-map table and marker layout. TERRAVIA_WORLD_DIR in the
// environment checks another folder laid out like it.

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QtTest>

#include "core/paths.h"
#include "core/runtime_error.h"
#include "data/country_data.h"
#include "flags/flag_catalogue.h"
#include "rules/detail_maps.h"
#include "rules/marker_layout.h"
#include "rules/region_panels.h"
#include "sound/sound_cues.h"
#include "sound/wav_check.h"
#include "ui/pictures.h"
#include "ui/twips.h"

namespace {

// Holds the data folder against the counts, sizes and column names written here, so that a changed
// table, picture or sound fails with its name. initTestCase() opens the database into d once, and
// the table cases load one region at a time into d.rsRegion through rsOPEN. The sources are joined
// by position: a region's index picks its table, flag catalogue, panel and markers, and the row
// with ID n belongs to entry n - 1 of the catalogue and of the markers. Pictures and sounds are
// reached through literals with backslashes, which the path resolver turns into real paths.
const QStringList kFields = {"ID",   "国名",       "国名2",    "首都", "首都2", "言語（公用語）",
                             "面積", "対日面積比", "主な宗教", "建国"};
// Countries per region, in region order. They add up to 23 + 16 + 16 + 41 + 54 + 35 + 12 = 197,
// the total written out in several cases below, so adding a country means changing both.
const int kRegionSizes[] = {23, 16, 16, 41, 54, 35, 12};

// The environment variable and the compile-time macro share a name. An unset variable and an empty
// one both fall back to the compiled-in folder.
QString worldDir() {
    const QByteArray override = qgetenv("TERRAVIA_WORLD_DIR");
    return override.isEmpty() ? QStringLiteral(TERRAVIA_WORLD_DIR)
                              : QString::fromLocal8Bit(override);
}

// The picture's size, or an invalid size with the loader's message in error.
QSize pictureSize(const QString& literal, QString* error = nullptr) {
    // Only the program's own error is turned into a result; other exceptions pass through and fail
    // the running case.
    try {
        return ui::loadDataPicture(worldDir(), literal).size();
    } catch (const core::RuntimeError& e) {
        if (error) *error = e.description();
        // An invalid size equals no real picture size, so callers that compare sizes directly fail
        // on a missing picture without asking for the error.
        return QSize();
    }
}

// A macro because QVERIFY2 must return from the test function itself, which it could not do from a
// helper. The second argument becomes the name of a variable in the caller's scope, and error_ is
// declared there too, so it can be used once per block.
#define VERIFY_PICTURE(literal, size)                 \
    QString error_;                                   \
    const QSize size = pictureSize(literal, &error_); \
    QVERIFY2(size.isValid(), qPrintable(error_))

// Reads two bytes with the low one first: F0 01 gives 240 + 256 = 496. The quint8 casts keep a
// byte of 80 or more from being sign-extended and spoiling the high half. The caller must make
// sure that at + 1 lies inside the array.
quint16 le16(const QByteArray& b, int at) {
    return quint8(b[at]) | quint16(quint8(b[at + 1])) << 8;
}

}  // namespace

// d is shared by the cases, and its region recordset stays wherever the last reader left it. Cases
// that read it therefore call rsOPEN first.
class TestBundledWorld : public QObject {
    Q_OBJECT

    data::CountryData d;

  private slots:
    void initTestCase() { data::openDatabase(d, worldDir()); }

    void regionTablesHaveTheirFieldsAndCountries() {
        // Lives outside the region loop, so a short name may not occur twice in the whole world,
        // not just within one table.
        QSet<QString> shortNames;
        for (int region = 0; region < data::kRegionCount; ++region) {
            const QString table = data::regionTableNames()[region];
            data::rsOPEN(d, region);
            data::Recordset& rs = *d.rsRegion;
            QCOMPARE(rs.fieldCount(), kFields.size());
            // The order counts as well as the names, since the ID is read below by position as
            // field(0).
            for (int i = 0; i < kFields.size(); ++i) QCOMPARE(rs.fieldName(i), kFields[i]);
            QVERIFY2(rs.recordCount() == kRegionSizes[region], qPrintable(table));
            // The number of rows must equal the number of flags, or the two could not be matched
            // by position.
            QCOMPARE(rs.recordCount(), flags::catalogue(region).size());
            // id advances together with the cursor, so the IDs must run 1, 2, 3 and so on in
            // reading order, with no gap or duplicate.
            for (int id = 1; !rs.eof(); ++id, rs.moveNext()) {
                const QString where = QStringLiteral("%1 ID %2").arg(table).arg(id);
                QVERIFY2(rs.field(0).toInt() == id, qPrintable(where));
                for (const char* name : {"国名", "国名2", "首都", "首都2"}) {
                    const QString value = rs.field(QString::fromUtf8(name)).toString();
                    // Names must be filled in, carry no spaces at either end and have at most 50
                    // characters.
                    QVERIFY2(!value.isEmpty() && value == value.trimmed() && value.size() <= 50,
                             qPrintable(where + QStringLiteral(" ") + QString::fromUtf8(name)));
                }
                QVERIFY2(rs.field(QStringLiteral("面積")).toDouble() > 0, qPrintable(where));
                const QString shortName = rs.field(QStringLiteral("国名2")).toString();
                QVERIFY2(!shortNames.contains(shortName), qPrintable(shortName));
                shortNames.insert(shortName);
            }
        }
        QCOMPARE(shortNames.size(), 197);
    }

    void allCountriesTableMatchesTheRegions() {
        data::Recordset all;
        all.open(*d.db, data::kAllCountriesQuery);
        QCOMPARE(all.recordCount(), 197);
        for (int region = 0; region < data::kRegionCount; ++region) {
            // Each filter must replace the one before it. If they added up, the second region
            // would already count no rows.
            all.setFilter(QStringLiteral("地域"), data::regionTableNames()[region]);
            QCOMPARE(all.recordCount(), kRegionSizes[region]);
            data::rsOPEN(d, region);
            d.rsRegion->moveFirst();
            // Both recordsets advance in step, so row k of the filtered table must describe the
            // same country as row k of the region's own. The matching row counts keep them from
            // ending at different times.
            for (; !all.eof(); all.moveNext(), d.rsRegion->moveNext()) {
                QCOMPARE(all.field(QStringLiteral("ID2")).toInt(), d.rsRegion->field(0).toInt());
                QCOMPARE(all.field(QStringLiteral("国名2")),
                         d.rsRegion->field(QStringLiteral("国名2")));
                QCOMPARE(all.field(QStringLiteral("首都")),
                         d.rsRegion->field(QStringLiteral("首都")));
            }
        }
    }

    void everyFlagIsFoundAndFitsItsPanel() {
        int flagsRead = 0;
        for (int region = 0; region < data::kRegionCount; ++region) {
            for (const QString& literal : flags::catalogue(region)) {
                VERIFY_PICTURE(literal, size);
                QVERIFY2(size.width() <= 102 && size.height() <= 70, qPrintable(literal));
                // Asks the reader what it recognises in the file, so another kind of picture
                // merely renamed to .gif is refused.
                QVERIFY2(QImageReader(core::resolveDataPath(worldDir(), literal)).format() == "gif",
                         qPrintable(literal));
                ++flagsRead;
            }
        }
        QCOMPARE(flagsRead, 197);
    }

    void everyDetailMapIsFoundInBothSpellings() {
        int maps = 0;
        for (int region = 0; region < data::kRegionCount; ++region) {
            const auto [maxWidth, maxHeight] = rules::detailMapLimit(region);
            for (const auto& [key, literal] : rules::detailMaps(region)) {
                // Keys are positions within the region, so they must stay below its number of
                // countries.
                QVERIFY(key < kRegionSizes[region]);
                // Loads each map under both spellings of its ending, which on a case-sensitive
                // file system works only through the path resolver. The second is made on a copy,
                // since the table's own literal is const.
                for (const QString& spelling :
                     {literal, QString(literal).replace("_D.gif", "_d.gif")}) {
                    VERIFY_PICTURE(spelling, size);
                    QVERIFY2(size.width() <= maxWidth && size.height() <= maxHeight,
                             qPrintable(spelling));
                }
                ++maps;
            }
        }
        QCOMPARE(maps, 37);
    }

    void mapsHaveTheirPanelSizes() {
        for (const rules::RegionPanel& panel : rules::regionPanels()) {
            // Panels are measured in twips and pictures in pixels, at 15 twips to the pixel: a
            // panel 5535 twips wide would need a picture of 369 pixels.
            const QSize expected(ui::tw(panel.width), ui::tw(panel.height));
            QCOMPARE(pictureSize(panel.mapLiteral), expected);
        }
        QCOMPARE(pictureSize(rules::americaInset().mapLiteral), QSize(423, 302));
        QCOMPARE(pictureSize(QStringLiteral("\\tyuto.jpg")),
                 QSize(369, 549));  // the search window's spelling
        QCOMPARE(pictureSize(QStringLiteral("\\shou.jpg")), QSize(338, 356));
    }

    void markersMatchTheFlagsAndLieInsideTheirPanels() {
        const rules::MarkerLayout layout = rules::MarkerLayout::load(worldDir());
        for (int region = 0; region < data::kRegionCount; ++region) {
            const auto& markers = layout.region(region);
            const rules::RegionPanel& panel = rules::regionPanels()[region];
            QCOMPARE(int(markers.size()), flags::catalogue(region).size());
            for (int i = 0; i < int(markers.size()); ++i) {
                const rules::MarkerRect& m = markers[i];
                const QString where = QStringLiteral("%1 %2 %3")
                                          .arg(data::regionTableNames()[region])
                                          .arg(i)
                                          .arg(m.stem);
                // The backslash before the stem makes the whole file name match. Without it a stem
                // "mali" would also accept a flag named somali.gif.
                QVERIFY2(flags::catalogue(region)[i].endsWith(QLatin1Char('\\') + m.stem +
                                                              QStringLiteral(".gif")),
                         qPrintable(where));
                // Only region 5 may have markers on the inset, and there it must be exactly those
                // that isInsetIsland() names.
                QCOMPARE(m.onInset, region == 5 && rules::isInsetIsland(i));
                // A marker on the inset is placed relative to the inset, so it is held against the
                // inset's size and not the panel's.
                const int width = m.onInset ? rules::americaInset().width : panel.width;
                const int height = m.onInset ? rules::americaInset().height : panel.height;
                QVERIFY2(m.left >= 0 && m.top >= 0 && m.left + m.width <= width &&
                             m.top + m.height <= height,
                         qPrintable(where));
                // The limits are in twips: 120 is 8 pixels and 765 is 51 pixels.
                QVERIFY2(m.width >= 120 && m.width <= 765 && m.height >= 120 && m.height <= 765,
                         qPrintable(where));
                // The range always comes from the region's panel, for markers on the inset too.
                QVERIFY2(panel.markerLeftTopRange.contains(m.left, m.top), qPrintable(where));
            }
        }
        // Exact positions for a few markers, to catch a shift in order or unit that the range
        // checks above would let through. They include the last entries of regions 1 and 6 and the
        // extreme widths of 120 and 765 twips.
        const struct {
            int region, index, left, top, width, height;
        } telling[] = {{0, 0, 4575, 1350, 285, 285},  {0, 1, 2295, 1305, 540, 465},
                       {1, 0, 1365, 1875, 390, 390},  {1, 15, 5040, 1800, 135, 135},
                       {2, 0, 3705, 1710, 480, 360},  {3, 18, 2205, 4635, 150, 195},
                       {4, 46, 5460, 4590, 120, 225}, {5, 0, 2715, 1815, 525, 360},
                       {5, 8, 1560, 1320, 375, 360},  {6, 11, 1830, 2910, 765, 690}};
        for (const auto& t : telling) {
            const rules::MarkerRect& m = layout.region(t.region)[t.index];
            QCOMPARE(QRect(m.left, m.top, m.width, m.height),
                     QRect(t.left, t.top, t.width, t.height));
        }
    }

    // Every picture has its 2× picture for 表示の大きさ above 100 %, whole and exactly twice the
    // 1× picture's size, as the loader takes it.
    void everyPictureHasItsTwiceSizePicture() {
        QStringList literals;
        for (int region = 0; region < data::kRegionCount; ++region) {
            literals << flags::catalogue(region);
            for (const auto& [key, literal] : rules::detailMaps(region))
                literals << literal << QString(literal).replace("_D.gif", "_d.gif");
        }
        for (const rules::RegionPanel& panel : rules::regionPanels()) literals << panel.mapLiteral;
        literals << rules::americaInset().mapLiteral << QStringLiteral("\\tyuto.jpg")
                 << QStringLiteral("\\shou.jpg");
        for (const QString& literal : literals) {
            try {
                const QPixmap twice = ui::loadTwiceSizeDataPicture(worldDir(), literal);
                // A ratio of 2 makes the doubled picture take up the same logical size as the
                // single one.
                QCOMPARE(twice.devicePixelRatio(), 2.0);
            } catch (const core::RuntimeError& e) {
                QFAIL(qPrintable(e.description()));
            }
        }
        // 197 flags, 37 detail maps in two spellings, 7 panel maps and 3 more pictures make 281
        // literals.
        QCOMPARE(literals.size(), 197 + 2 * 37 + 7 + 3);

        // The program's own pictures, stored with it.
        const QStringList stored = QDir(QStringLiteral(":/pictures")).entryList();
        int single = 0;
        for (const QString& name : stored) {
            // The doubled pictures are skipped here but still counted in stored. With 13 single
            // ones the folder must hold 26 entries, so an @2x picture without its partner is
            // noticed by the total.
            if (name.contains(QStringLiteral("@2x"))) continue;
            try {
                ui::loadTwiceSizePicture(QStringLiteral(":/pictures/") + name);
            } catch (const core::RuntimeError& e) {
                QFAIL(qPrintable(e.description()));
            }
            ++single;
        }
        QCOMPARE(single, 13);
        QCOMPARE(stored.size(), 2 * single);
    }

    void soundsAre16BitPcm() {
        for (int cue = 0; cue < sound::kCueCount; ++cue) {
            const QString literal = sound::cueFileLiteral(static_cast<sound::Cue>(cue));
            QFile file(core::resolveDataPath(worldDir(), literal));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(literal));
            const QByteArray b = file.readAll();
            // "WAVEfmt " at byte 8 means the format chunk comes first, so the fixed offsets 20 and
            // 34 read below are the right ones. More than 44 bytes also keeps those reads inside
            // the array.
            QVERIFY2(b.size() > 44 && b.startsWith("RIFF") && b.mid(8, 8) == "WAVEfmt ",
                     qPrintable(literal));
            QCOMPARE(le16(b, 20), quint16(1));   // PCM
            QCOMPARE(le16(b, 34), quint16(16));  // bits per sample
            // A file the game's own check refuses would leave its cue silent.
            const QString problem = sound::wavProblem(file.fileName());
            QVERIFY2(problem.isEmpty(), qPrintable(literal + ": " + problem));
        }
    }
};

// The pictures are loaded as pixmaps, which need the application object this main() creates.
QTEST_MAIN(TestBundledWorld)
#include "test_bundled_world.moc"
