// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "core/runtime_error.h"

namespace app {
namespace {

constexpr auto kOrganisation = "Terravia";
constexpr auto kApplication = "Terravia";
constexpr auto kSection = "Startup";

QSettings openStore() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
}

// Whether the store's file can be read. The store parses a file's sections only when they are
// asked for, and only then finds that it cannot read them; and it keeps the files it has read,
// so a second look at an unchanged file parses nothing and finds nothing wrong. A copy under a
// name of its own is parsed afresh.
bool isReadable(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    const QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("settings.ini"));
    if (!dir.isValid() || !QFile::copy(path, copy)) return false;
    QSettings store(copy, QSettings::IniFormat);
    store.allKeys();
    return store.status() == QSettings::NoError;
}

QString valueIn(QSettings& store, const QString& key, const QString& defaultValue) {
    store.beginGroup(kSection);
    const QVariant value = store.value(key, defaultValue);
    store.endGroup();
    // The store reads an unquoted "Yamada, Taro" as a list of two texts; it is one name.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void writeInto(QSettings& store, const QList<Setting>& settings) {
    store.beginGroup(kSection);
    for (const auto& [key, value] : settings) store.setValue(key, value);
    store.endGroup();
    store.sync();
}

}  // namespace

QString getSetting(const QString& key, const QString& defaultValue) {
    QSettings store = openStore();
    // An unreadable store yields the defaults.
    if (store.status() != QSettings::NoError || !isReadable(store.fileName())) return defaultValue;
    return valueIn(store, key, defaultValue);
}

void saveSettings(const QList<Setting>& settings, const QString& failure) {
    QString unreadable;
    {
        QSettings store = openStore();
        if (store.status() == QSettings::NoError && isReadable(store.fileName())) {
            writeInto(store, settings);  // one write of the whole file, renamed into place
        } else {
            unreadable = store.fileName();
        }
    }
    // Whatever the store made out of an unreadable file as keys is garbage; written back, it
    // would stand beside the new values (QSettings::clear() does not drop it all) and read as
    // settings at the next start. The new settings go into a file of their own, which then
    // takes the old one's place.
    if (!unreadable.isEmpty()) {
        const QString fresh = unreadable + QStringLiteral(".new");
        QFile::remove(fresh);
        {
            QSettings store(fresh, QSettings::IniFormat);
            writeInto(store, settings);
        }
        if (std::rename(QFile::encodeName(fresh).constData(),
                        QFile::encodeName(unreadable).constData()) != 0)
            QFile::remove(fresh);
    }
    // The store's status after the write still tells of the old file's format error, and a
    // failed write leaves the old file: only reading the file again tells which happened.
    QSettings check = openStore();
    bool saved = check.status() == QSettings::NoError && isReadable(check.fileName());
    for (const auto& [key, value] : settings) saved = saved && valueIn(check, key, {}) == value;
    if (!saved) {
        throw core::RuntimeError(
            core::kErrPathNotFound,
            failure + QStringLiteral("設定ファイルに書き込めません: %1").arg(check.fileName()));
    }
}

}  // namespace app
