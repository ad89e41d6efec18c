// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_world.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

#include "core/paths.h"
#include "data/country_data.h"
#include "flags/flag_catalogue.h"
#include "sound/sound_cues.h"
#include "support/map_fixture.h"
#include "support/wav_fixture.h"

namespace testing_world {
namespace {

// Builds a temporary start directory with an SQLite database, silent sound files and map files,
// and lets a test change or damage it afterwards. Database work goes through execute(), which runs
// a list of statements on its own connection in one transaction. Each country is stored twice, in
// its region's table and in 全部, and regionStatements() writes both so that they agree. One region
// number picks the entry of defaultRegions() and the table name alike. Failed statements and
// unwritable sound files end in a std::runtime_error.
const char* kColumns =
    "ID INTEGER, 国名 TEXT, 国名2 TEXT, 首都 TEXT, 首都2 TEXT, 言語（公用語） TEXT, 面積 REAL, "
    "対日面積比 REAL, 主な宗教 TEXT, 建国 TEXT";

// Makes an SQL text literal by doubling the single quotes inside: a'b becomes 'a''b'. It is for
// values; table names stand in double quotes in the statements themselves.
QString sqlText(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The outer position is the region number, so the order must match data::regionTableNames(). A few
// capitals have different spellings in their two fields, such as カブール and カーブル.
std::vector<std::vector<Country>> defaultRegions() {
    return {
        {{"日本国", "日本", "東京", "とうきょう"},
         {"中華人民共和国", "中国", "北京", "ペキン"},
         {"モンゴル国", "モンゴル", "ウランバートル", "ウランバートル"},
         {"グレートブリテン及び北アイルランド連合王国", "イギリス", "ロンドン", "ロンドン"}},
        {{"オーストラリア連邦", "オーストラリア", "キャンベラ", "キャンベラ"},
         {"キリバス共和国", "キリバス", "タラワ", "タラワ"}},
        {{"アフガニスタン", "アフガニスタン", "カブール", "カーブル"},
         {"アラブ首長国連邦", "アラブ首長国連邦", "アブダビ", "アブダビ"},
         {"イエメン共和国", "イエメン", "サヌア", "サヌア"}},
        {{"アルバニア共和国", "アルバニア", "ティラナ", "ティラナ"},
         {"チェコ共和国", "チェコ", "プラハ", "プラハ"},
         {"スロバキア共和国", "スロバキア", "ブラチスラバ", "ブラチスラバ"}},
        {{"アルジェリア民主人民共和国", "アルジェリア", "アルジェ", "アルジェ"},
         {"アンゴラ共和国", "アンゴラ", "ルアンダ", "ルアンダ"},
         {"ウガンダ共和国", "ウガンダ", "カンパラ", "カンパラ"}},
        {{"アメリカ合衆国", "アメリカ", "ワシントンD.C.", "ワシントン"},
         {"カナダ", "カナダ", "オタワ", "オタワ"},
         {"アルゼンチン共和国", "アルゼンチン", "ブエノスアイレス", "ブエノスアイレス"}},
        {{"アゼルバイジャン共和国", "アゼルバイジャン", "バクー", "バクー"},
         {"アルメニア共和国", "アルメニア", "エレバン", "エレバン"},
         {"ウクライナ", "ウクライナ", "キーウ", "キエフ"}},
    };
}

// The statements that replace a region table's rows and the region's rows of 全部.
QStringList regionStatements(int region, const std::vector<Country>& countries) {
    const QString table = data::regionTableNames()[region];
    QStringList statements;
    // The deletes come first so that the inserts replace the old rows. In 全部 only this region's
    // rows go, picked by 地域.
    statements << QStringLiteral("DELETE FROM \"%1\"").arg(table)
               << QStringLiteral("DELETE FROM 全部 WHERE 地域 = %1").arg(sqlText(table));
    for (int i = 0; i < int(countries.size()); ++i) {
        const Country& c = countries[i];
        // The inserts name no columns, so these ten values must stay in the order of kColumns. All
        // countries share the last five.
        const QString values =
            QStringLiteral("%1, %2, %3, %4, %5, '日本語', 37.8, 1.0, '仏教', '1900年'")
                .arg(i + 1)
                .arg(sqlText(c.name), sqlText(c.shortName), sqlText(c.capital),
                     sqlText(c.capital2));
        // Both places are filled in one call, so a percent sign followed by a digit in a country's
        // name is not taken for a placeholder.
        statements << QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table, values);
        // ID2 starts at 1 again in each region: 日本国 and オーストラリア連邦 both have 1, and only together
        // with 地域 does it tell rows apart.
        statements << QStringLiteral(
                          "INSERT INTO 全部 VALUES (%1, %2, %3, %4, %5, %6, '日本語', 37.8, 1.0, "
                          "'仏教', '1900年')")
                          .arg(i + 1)
                          .arg(sqlText(table), sqlText(c.name), sqlText(c.shortName),
                               sqlText(c.capital), sqlText(c.capital2));
    }
    return statements;
}

}  // namespace

// The directory lives as long as the object: QTemporaryDir deletes it on destruction. Flag
// pictures are not written here; a test that needs them calls writeFlags().
TestWorld::TestWorld() : dir_(std::make_unique<QTemporaryDir>()) {
    if (!dir_->isValid()) throw std::runtime_error("cannot make a temporary directory");
    path_ = dir_->path();
    const auto regions = defaultRegions();
    QStringList statements;
    statements << QStringLiteral(
        "CREATE TABLE 全部 (ID2 INTEGER, 地域 TEXT, 国名 TEXT, 国名2 TEXT, 首都 TEXT, "
        "首都2 TEXT, 言語（公用語） TEXT, 面積 REAL, 対日面積比 REAL, 主な宗教 TEXT, 建国 TEXT)");
    for (int r = 0; r < int(regions.size()); ++r)
        statements << QStringLiteral("CREATE TABLE \"%1\" (%2)")
                          .arg(data::regionTableNames()[r], QString::fromUtf8(kColumns));
    for (int r = 0; r < int(regions.size()); ++r) statements << regionStatements(r, regions[r]);
    execute(statements);
    writeSounds();
    writeMapFiles(path_);
}

void TestWorld::writeSounds() {
    const QByteArray silence = wav_fixture::wav();
    for (int cue = 0; cue < sound::kCueCount; ++cue) {
        // The first character of the cue's literal is dropped, and the slash added here takes its
        // place.
        const QString path =
            path_ + QLatin1Char('/') + sound::cueFileLiteral(static_cast<sound::Cue>(cue)).mid(1);
        if (!wav_fixture::write(path, silence))
            throw std::runtime_error(("cannot write " + path).toStdString());
    }
}

QString TestWorld::file(const QString& relative) const {
    return core::resolveDataPath(path_, relative);
}

// An empty list leaves the region's table in place but without rows, unlike dropTable().
void TestWorld::setRegion(int region, const std::vector<Country>& countries) {
    execute(regionStatements(region, countries));
}

// The result of the removal is ignored, so a file that is already absent is no error.
void TestWorld::removeFile(const QString& relative) {
    QFile::remove(file(relative));
}

// Dropping a region's table leaves its rows in 全部. A table that does not exist makes execute()
// throw.
void TestWorld::dropTable(const QString& table) {
    execute({QStringLiteral("DROP TABLE \"%1\"").arg(table)});
}

void TestWorld::writeFlags() {
    for (int region = 0; region < data::kRegionCount; ++region) {
        const QStringList& entries = flags::catalogue(region);
        // Hues move 7 degrees per entry and 50 per region, so neighbouring flags differ. The
        // remainder keeps them within 0 to 359: region 6, entry 15 gives 405, hence 45.
        for (int i = 0; i < entries.size(); ++i) {
            // One folder per region whatever case the entries write it in: the first spelling wins.
            writePicture(path_, entries[i], QSize(20, 14),
                         QColor::fromHsv((region * 50 + i * 7) % 360, 200, 220));
        }
    }
}

// Numbers run from 1 to count: prefix A gives A1国, A1, A1市, A1シ first. A count of 0 gives an empty
// list.
std::vector<Country> TestWorld::numberedCountries(const QString& prefix, int count) {
    std::vector<Country> countries;
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        countries.push_back({prefix + n + QStringLiteral("国"), prefix + n,
                             prefix + n + QStringLiteral("市"), prefix + n + QStringLiteral("シ")});
    }
    return countries;
}

void TestWorld::execute(const QStringList& statements) {
    // A fresh name for each call keeps this connection apart from those the program under test has
    // open.
    const QString name =
        QStringLiteral("test-world-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The inner block makes db and query go out of scope before removeDatabase(), which Qt
        // requires: a connection must have no users left when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path_ + QStringLiteral("/world.db"));
        if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        // One transaction for all of them: SQLite writes every commit through to the disk, and
        // a world of a few dozen rows took longer in those waits than in the tests that use it.
        if (!db.transaction()) throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery query(db);
        for (const QString& statement : statements) {
            // The first failure throws with the statement's text, so later statements do not run
            // and the commit is not reached.
            if (!query.exec(statement))
                throw std::runtime_error(
                    (statement + ": " + query.lastError().text()).toStdString());
        }
        // Ends the last statement so that none is still active when the transaction commits.
        query.finish();
        if (!db.commit()) throw std::runtime_error(db.lastError().text().toStdString());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace testing_world
