// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace core {
namespace {

// The entry of dir whose name equals component, exactly if possible, else ignoring case.
QString matchEntry(const QDir& dir, const QString& component) {
    // The exact name wins even where another entry differs only in case.
    if (QFileInfo::exists(dir.filePath(component))) return component;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // Among several entries differing only in case, the first listed is taken.
        if (entry.compare(component, Qt::CaseInsensitive) == 0) return entry;
    }
    return QString();
}

}  // namespace

QString resolveDataPath(const QString& startDir, const QString& literal) {
    // Both separators split and empty parts vanish: "\Data\\a/b.png" gives Data, a, b.png, all
    // placed below startDir.
    const QStringList components =
        literal.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    QString path = QDir::cleanPath(startDir);
    bool found = true;
    for (const QString& component : components) {
        QString name = component;
        // After the first component without a match, the rest are appended as written with no
        // further lookup, so the returned path may name something that does not exist.
        if (found) {
            const QString match = matchEntry(QDir(path), component);
            if (match.isEmpty())
                found = false;
            else
                name = match;
        }
        path += QLatin1Char('/') + name;
    }
    return path;
}

}  // namespace core
