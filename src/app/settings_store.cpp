// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_store.h"

#include <QSettings>

#include "core/runtime_error.h"

namespace app {
namespace {

constexpr auto kOrganisation = "Terravia";
constexpr auto kApplication = "Terravia";
constexpr auto kSection = "Startup";

}  // namespace

QString getSetting(const QString& key, const QString& defaultValue) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    // An unreadable store yields the defaults.
    if (settings.status() != QSettings::NoError) return defaultValue;
    settings.beginGroup(kSection);
    const QVariant value = settings.value(key, defaultValue);
    // The store reads an unquoted "Yamada, Taro" as a list of two texts; it is one name.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void saveSetting(const QString& key, const QString& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.beginGroup(kSection);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw core::RuntimeError(
            core::kErrPathNotFound,
            QStringLiteral("名前を保存できませんでした。設定ファイルに書き込めません: %1")
                .arg(settings.fileName()));
    }
}

}  // namespace app
