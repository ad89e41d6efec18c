// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/options_menu.h"

#include <QTimer>

#include "quiz/main_menu.h"

namespace quiz {
namespace {

// Checks one item of a group and unchecks the others, whatever Qt's own toggling did.
void checkOnly(QAction* chosen, std::initializer_list<QAction*> group) {
    for (QAction* item : group) item->setChecked(item == chosen);
}

}  // namespace

void connectOptionsMenu(quiz::MainMenu& m, QTimer* flightTimer) {
    const auto on = [](QAction* item, auto handler) {
        QObject::connect(item, &QAction::triggered, item, handler);
    };
    on(m.mnuKantan, [&m] { checkOnly(m.mnuKantan, {m.mnuKantan, m.mnuSyousai}); });
    on(m.mnuSyousai, [&m] { checkOnly(m.mnuSyousai, {m.mnuKantan, m.mnuSyousai}); });
    on(m.mnuJunji, [&m] { checkOnly(m.mnuJunji, {m.mnuJunji, m.mnuRandam}); });
    on(m.mnuRandam, [&m] { checkOnly(m.mnuRandam, {m.mnuJunji, m.mnuRandam}); });
    on(m.mnubomari, [&m] { checkOnly(m.mnubomari, {m.mnubomari, m.mnubomnasi}); });
    on(m.mnubomnasi, [&m] { checkOnly(m.mnubomnasi, {m.mnubomari, m.mnubomnasi}); });
    const struct {
        QAction* item;
        int interval;
    } speeds[] = {
        {m.mnuFirst, kFastInterval}, {m.mnuMiddle, kMiddleInterval}, {m.mnuSlow, kSlowInterval}};
    for (const auto& speed : speeds) {
        on(speed.item, [&m, flightTimer, speed] {
            checkOnly(speed.item, {m.mnuFirst, m.mnuMiddle, m.mnuSlow});
            // A running timer keeps running with the new interval.
            flightTimer->setInterval(speed.interval);
        });
    }
}

}  // namespace quiz
