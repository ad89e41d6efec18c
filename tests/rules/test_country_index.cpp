// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of country numbers beside a map: 8- and 16-bit grey PNG files are read and give
// the number under a pixel; anything that could give a wrong country is refused with a message
// that names the file.

#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "core/runtime_error.h"
#include "rules/country_index.h"
#include "support/unreadable_file.h"

// One temporary folder serves all tests of the class, so a picture written by one test or row is
// still there for the next, and file names must not clash by accident.
class TestCountryIndex : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the name with a leading backslash, the form load takes beside the folder. The format
    // argument decides the content whatever the name's ending, which lets a JPEG be stored as
    // .png.
    QString write(const QString& name, const QImage& image, const char* format = "PNG") {
        const QString path = dir.filePath(name);
        if (!image.save(path, format)) qFatal("cannot write %s", qPrintable(path));
        return QStringLiteral("\\") + name;
    }

  private slots:
    // The ending is replaced, whatever it was, while the folder and the letter case of the name
    // stay.
    void theLiteralStandsBesideThePicture() {
        QCOMPARE(rules::countryIndexLiteral(QStringLiteral("\\asia.jpg")),
                 QStringLiteral("\\asia_index.png"));
        QCOMPARE(rules::countryIndexLiteral(QStringLiteral("\\detail\\andora_D.gif")),
                 QStringLiteral("\\detail\\andora_D_index.png"));
    }

    void readsTheNumberUnderAPixelOf8And16Bits() {
        QImage grey8(4, 3, QImage::Format_Grayscale8);
        grey8.fill(0);
        // Row 1, column 2, which countryAt must find as x 2, y 1. With the two swapped it would
        // read row 2, column 1, and give 0.
        grey8.scanLine(1)[2] = 23;
        QImage grey16(4, 3, QImage::Format_Grayscale16);
        grey16.fill(0);
        // The cast makes the index count 16-bit samples instead of bytes. 300 does not fit in 8
        // bits, so a reader that narrows the samples cannot return it.
        reinterpret_cast<quint16*>(grey16.scanLine(2))[3] = 300;
        // The last argument is the highest country number allowed. The picture holds exactly 23,
        // so the limit itself must be accepted.
        const auto a = rules::CountryIndex::load(dir.path(), write("a.png", grey8), 23);
        QCOMPARE(a.size(), QSize(4, 3));
        QCOMPARE(a.countryAt(2, 1), 23);
        QCOMPARE(a.countryAt(1, 1), 0);
        // Each point lies one pixel beyond an edge of the 4 by 3 picture. Outside gives 0, the
        // same answer as a pixel without a country.
        for (const QPoint outside : {QPoint(-1, 0), QPoint(4, 0), QPoint(0, 3), QPoint(0, -1)})
            QCOMPARE(a.countryAt(outside.x(), outside.y()), 0);
        const auto b = rules::CountryIndex::load(dir.path(), write("b.png", grey16), 300);
        QCOMPARE(b.countryAt(3, 2), 300);
        QVERIFY(rules::CountryIndex().isNull());
        QCOMPARE(rules::CountryIndex().countryAt(0, 0), 0);
    }

    // The kind selects the file the test builds; the second column is the part of the message that
    // tells this refusal from the others.
    void refusesWhatCouldGiveAWrongCountry_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("見つかりません");
        QTest::newRow("lossy") << QStringLiteral("jpeg") << QStringLiteral("PNG ではありません");
        QTest::newRow("colour") << QStringLiteral("colour") << QStringLiteral("グレースケール");
        QTest::newRow("no such country") << QStringLiteral("number") << QStringLiteral("番号 24");
        QTest::newRow("target of no such country")
            << QStringLiteral("target") << QStringLiteral("番号 %1").arg(64 + 24);
        // 64 + n marks a target of country n, so 64 alone would be a target of country 0.
        QTest::newRow("target of none") << QStringLiteral("none") << QStringLiteral("番号 64");
        // 200 lies above 128 + 23 = 151, the highest target when 23 is the last country, and below
        // 255.
        QTest::newRow("neither land nor target")
            << QStringLiteral("high") << QStringLiteral("番号 200");
        QTest::newRow("not a picture") << QStringLiteral("text") << QStringLiteral("不正");
    }
    void refusesWhatCouldGiveAWrongCountry() {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        QImage grey(5, 5, QImage::Format_Grayscale8);
        // 3 is a valid number, so only the change made below can be the reason for a refusal.
        grey.fill(3);
        // The kind "missing" writes nothing and keeps this name. Its row must run before the row
        // of kind "none", which writes a none.png into the same folder.
        QString literal = QStringLiteral("\\none.png");
        if (kind == QLatin1String("jpeg")) {
            // A JPEG named .png: the content decides.
            literal = write("lossy.png", grey, "JPEG");
        } else if (kind == QLatin1String("colour")) {
            // Each pixel looks grey and would read as the valid number 3, so the refusal has to
            // come from the colour format and not from a value.
            QImage colour(5, 5, QImage::Format_RGB32);
            colour.fill(QColor(3, 3, 3));
            literal = write("colour.png", colour);
        } else if (kind == QLatin1String("number")) {
            // 24 is one above the limit and sits in the very last pixel, so the check must cover
            // the whole picture.
            grey.scanLine(4)[4] = 24;
            literal = write("number.png", grey);
        } else if (kind == QLatin1String("target") || kind == QLatin1String("none") ||
                   kind == QLatin1String("high")) {
            // 64 + n and 128 + n are click targets over sea and grey land; 255 is grey land.
            grey.scanLine(0)[0] = 255;
            // 87 and 151, like the 255 before them, are allowed. The message must name the number
            // in the last pixel, which shows that these were passed over.
            grey.scanLine(0)[1] = 64 + 23;
            grey.scanLine(0)[2] = 128 + 23;
            grey.scanLine(4)[4] = kind == QLatin1String("target") ? 64 + 24
                                  : kind == QLatin1String("none") ? 64
                                                                  : 200;
            literal = write(kind + QStringLiteral(".png"), grey);
        } else if (kind == QLatin1String("text")) {
            // The bytes open with the PNG signature, so the file passes for a PNG by its start and
            // fails only when it is decoded.
            QFile file(dir.filePath("text.png"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x89PNG\r\n\x1a\n not really");
            file.close();
            literal = QStringLiteral("\\text.png");
        }
        try {
            rules::CountryIndex::load(dir.path(), literal, 23);
            QFAIL("accepted");
        } catch (const core::RuntimeError& error) {
            QVERIFY2(error.description().contains(told), qPrintable(error.description()));
            // mid(1) drops the leading backslash and leaves the file name.
            QVERIFY(error.description().contains(literal.mid(1)));
        }
    }

    // Told as the other files of the game are told, in Qt's own Japanese words (the game loads
    // Qt's translation), not as a picture of another format.
    void anIndexWithoutReadPermissionIsToldSo() {
        QTranslator japanese;
        // Without the translation Qt's words would not be Japanese and the text looked for below
        // could not appear, so a failed load ends the test here.
        QVERIFY(japanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"),
                              QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&japanese);
        QImage grey(5, 5, QImage::Format_Grayscale8);
        grey.fill(3);
        const QString literal = write("locked.png", grey);
        // The picture has to be written before it is locked. It is a valid one, so lack of
        // permission is the only reason left for load to fail.
        testing_world::UnreadableFile locked(dir.filePath(QStringLiteral("locked.png")));
        QVERIFY(locked.holds());
        try {
            rules::CountryIndex::load(dir.path(), literal, 23);
            QFAIL("accepted");
        } catch (const core::RuntimeError& error) {
            QVERIFY2(error.description().contains(QStringLiteral("許可されていません")),
                     qPrintable(error.description()));
            QVERIFY(error.description().contains(QStringLiteral("locked.png")));
        }
        QCoreApplication::removeTranslator(&japanese);
    }
};

QTEST_MAIN(TestCountryIndex)
#include "test_country_index.moc"
