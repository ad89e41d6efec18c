// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings store: text values by application, section and key. Only the name
// dialog uses it (application "Terravia", section "Startup").

#include <QString>

namespace app {

QString getSetting(const QString& key, const QString& defaultValue);
void saveSetting(const QString& key, const QString& value);

}  // namespace app
