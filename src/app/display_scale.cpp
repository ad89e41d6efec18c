// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_scale.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>

#include "app/settings_store.h"

namespace app {
namespace {

DisplayScale startedWith;

DisplayScale parsed(const QString& text) {
    bool ok = false;
    const int percent = text.trimmed().toInt(&ok);
    if (ok &&
        std::find(kDisplayScales.begin(), kDisplayScales.end(), percent) != kDisplayScales.end())
        return percent;
    return std::nullopt;
}

}  // namespace

DisplayScale storedDisplayScale() {
    return parsed(getSetting(kDisplayScaleKey, QString()));
}

void saveDisplayScale(DisplayScale scale) {
    saveSettings({{kDisplayScaleKey, scale ? QString::number(*scale) : QString()}},
                 QStringLiteral("表示の大きさを保存できませんでした。"));
}

void applyDisplayScale(DisplayScale scale) {
    if (!scale) return;
    // The desktop's per-screen factor is switched off, with the font resolution it brings
    // (fonts would otherwise keep its size), and the choice becomes the one global factor.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(*scale / 100.0));
}

void applyStoredDisplayScale() {
    const QString text = getSetting(kDisplayScaleKey, QString());
    startedWith = parsed(text);
    // Nothing can be shown before the application exists; a hand-edited value is told on the
    // terminal, once a run (the menu reads the store again without a word), and the desktop's
    // scale is used.
    if (!startedWith && !text.trimmed().isEmpty())
        std::fprintf(stderr,
                     "terravia: 表示の大きさ \"%s\" は使えません。デスクトップに合わせます。\n",
                     qPrintable(text));
    applyDisplayScale(startedWith);
}

DisplayScale displayScaleInEffect() {
    return startedWith;
}

QString displayScaleCaption(DisplayScale scale) {
    return scale ? QStringLiteral("%1%").arg(*scale) : QStringLiteral("デスクトップに合わせる");
}

}  // namespace app
