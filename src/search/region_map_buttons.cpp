// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/region_map_buttons.h"

#include <QLabel>
#include <QPushButton>

#include "ui/controls.h"

namespace search {
namespace {

// Two rows under the window's buttons, in line with the entry boxes (Left 9480, Width 5085):
// four regions, then three.
constexpr int kLeft = 9480, kTop = 7350, kWidth = 1185, kHeight = 495, kStride = 1300, kRow = 615;

}  // namespace

RegionMapButtons::RegionMapButtons(QWidget* window, std::function<void(int)> show)
    : QObject(window) {
    lblChizu =
        ui::laidOut(new QLabel(QStringLiteral("地図から探す（地域を選んで国をクリック）"), window),
                    "lblChizu", 8295, 6900, 6840, 315);
    for (int r = 0; r < core::kRegionCount; ++r) {
        const QByteArray name = QStringLiteral("cmdChizu(%1)").arg(r).toUtf8();
        auto* button =
            ui::laidOut(new QPushButton(core::regions()[r].caption, window), name.constData(),
                        kLeft + (r % 4) * kStride, kTop + (r / 4) * kRow, kWidth, kHeight);
        button->setToolTip(QStringLiteral("%1の地図を表示します").arg(core::regions()[r].caption));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [show, r] { show(r); });
        cmdChizu[r] = button;
    }
}

}  // namespace search
