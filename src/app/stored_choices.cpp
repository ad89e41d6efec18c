// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/stored_choices.h"

#include <QAction>
#include <QWidget>

#include "app/settings_store.h"
#include "ui/error_guard.h"

namespace app {
namespace {

// Keeps yes/no choices as the texts "true" and "false" in the settings store. Reads go through
// getSetting and writes through saveSettings, one key at a time, so saving one choice leaves the
// other alone.
const QString kForgiveSlipsKey = QStringLiteral("forgiveSlips");
const QString kHideHowToPlayKey = QStringLiteral("hideHowToPlay");

bool storedFlag(const QString& key) {
    return getSetting(key, QStringLiteral("false")) == QLatin1String("true");
}

void saveFlag(const QString& key, bool on, const QString& failure) {
    saveSettings({{key, on ? QStringLiteral("true") : QStringLiteral("false")}}, failure);
}

}  // namespace

bool storedForgiveSlips() {
    return storedFlag(kForgiveSlipsKey);
}

std::optional<bool> storedHideHowToPlay() {
    // Any text but the two exact words ends as nullopt, so "no choice yet" stays distinct from a
    // stored "false".
    const QString value = getSetting(kHideHowToPlayKey, QString());
    if (value == QLatin1String("true")) return true;
    if (value == QLatin1String("false")) return false;
    return std::nullopt;
}

void saveForgiveSlips(bool on) {
    saveFlag(kForgiveSlipsKey, on,
             QStringLiteral("入力のゆれを許すの設定を保存できませんでした。"));
}

void saveHideHowToPlay(bool hide) {
    saveFlag(kHideHowToPlayKey, hide,
             QStringLiteral("あそびかたの「次から表示しない」を保存できませんでした。"));
}

void connectForgiveSlipsItem(QAction* item, QWidget* window) {
    item->setChecked(storedForgiveSlips());
    QObject::connect(item, &QAction::triggered, window, [item, window](bool on) {
        // Qt has already flipped the mark when triggered arrives; setChecked does not emit
        // triggered, so this handler does not run again.
        item->setChecked(!on);  // stays as it was unless the choice is stored
        ui::guarded(window, [&] {
            saveForgiveSlips(on);
            item->setChecked(on);
        });
    });
}

}  // namespace app
