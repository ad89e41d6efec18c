// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings store: text values by application, section and key (application
// "Terravia", section "Startup"): the name dialog's name and 表示の大きさ.

#include <QList>
#include <QString>
#include <utility>

namespace app {

using Setting = std::pair<QString, QString>;  // key, value

QString getSetting(const QString& key, const QString& defaultValue);

// Stores the settings together: afterwards the store holds all of them, or it is left as it was
// and a RuntimeError says so, beginning with failure. A store file that cannot be read is
// replaced whole by them, since nothing in it could be read back anyway. Keys not named keep
// their values in a readable store.
void saveSettings(const QList<Setting>& settings,
                  const QString& failure = QStringLiteral("名前を保存できませんでした。"));

}  // namespace app
