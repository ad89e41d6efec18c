// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_store.h"

#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "core/runtime_error.h"

namespace app {
namespace {

constexpr auto kOrganisation = "Terravia";
constexpr auto kApplication = "Terravia";
constexpr auto kSection = "Startup";

QSettings openStore() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
}

// What the store's own parse made of its file, and of which content of it. The store parses a
// file's sections only when they are asked for, and only then finds that it cannot read them;
// and it keeps the files it has read for the rest of the process, so a second look at an
// unchanged file parses nothing and finds nothing wrong. Its verdict is therefore taken at the
// first parse of each content of the file and remembered for as long as the file stays the same
// (same inode, size and modification time to the nanosecond); a file changed since is parsed
// again by the store, which compares its size and time itself.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

struct Verdict {
    QString path;
    FileIdentity identity;
    bool readable = true;
};

// Whether the store's file can be read: a missing file can (it reads as no settings), one that
// cannot be opened or that the store cannot parse cannot.
bool isReadable(QSettings& store) {
    static std::optional<Verdict> known;
    const QString path = store.fileName();
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return errno == ENOENT;
    const FileIdentity identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    if (known && known->path == path && known->identity == identity) return known->readable;
    QFile file(path);
    bool readable = file.open(QIODevice::ReadOnly);
    if (readable) {
        store.allKeys();  // parses every section
        readable = store.status() == QSettings::NoError;
    }
    known = Verdict{path, identity, readable};
    return readable;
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

// Whether the store already holds every one of these values, so that saving them again would
// rewrite the file (a lock, a temporary file and a flush to disk) to no end.
bool holdsAlready(QSettings& store, const QList<Setting>& settings) {
    for (const auto& [key, value] : settings) {
        if (!store.contains(QLatin1String(kSection) + QLatin1Char('/') + key)) return false;
        if (valueIn(store, key, {}) != value) return false;
    }
    return true;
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
    if (store.status() != QSettings::NoError || !isReadable(store)) return defaultValue;
    return valueIn(store, key, defaultValue);
}

void saveSettings(const QList<Setting>& settings, const QString& failure) {
    QString unreadable;
    {
        QSettings store = openStore();
        if (store.status() == QSettings::NoError && isReadable(store)) {
            if (holdsAlready(store, settings)) return;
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
    bool saved = check.status() == QSettings::NoError && isReadable(check);
    for (const auto& [key, value] : settings) saved = saved && valueIn(check, key, {}) == value;
    if (!saved) {
        throw core::RuntimeError(
            core::kErrPathNotFound,
            failure + QStringLiteral("設定ファイルに書き込めません: %1").arg(check.fileName()));
    }
}

}  // namespace app
