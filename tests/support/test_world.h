// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small world for tests: a temporary start directory with a world.db of a few countries per
// region (the layout of the bundled one) and tiny flag pictures, so tests run the real code on
// real files. It carries the region maps, detail pictures and marker layout too (map_fixture.h).

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace testing_world {

struct Country {
    QString name;       // 国名
    QString shortName;  // 国名2
    QString capital;    // 首都
    QString capital2;   // 首都2
};

class TestWorld {
  public:
    // Writes the default world: three countries per region (アジア has four, 大洋州 two).
    TestWorld();

    const QString& path() const { return path_; }
    QString file(const QString& relative) const;

    // Replaces a region table's rows (Region 0..6) with these countries, IDs 1..N.
    void setRegion(int region, const std::vector<Country>& countries);
    // Removes a file or a table, to test what the program does without it.
    void removeFile(const QString& relative);
    void dropTable(const QString& table);
    // Writes the six sound files (short silence).
    void writeSounds();
    // Writes a flag picture for every catalogue entry the tables use.
    void writeFlags();

    static std::vector<Country> numberedCountries(const QString& prefix, int count);

    // Runs SQL statements on the world's database, to break it in the ways a test needs.
    void execute(const QStringList& statements);

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

}  // namespace testing_world
