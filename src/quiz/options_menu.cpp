// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/options_menu.h"

#include <QTimer>
#include <functional>

#include "quiz/main_menu.h"
#include "rules/try_model.h"

namespace quiz {

void connectOptionsMenu(quiz::MainMenu& m, rules::TryOptions& options, QTimer* flightTimer) {
    // One row per item: its group, and what choosing it sets.
    struct Item {
        QAction* item;
        std::initializer_list<QAction*> group;
        std::function<void()> choose;
    };
    const std::initializer_list<QAction*> names{m.mnuKantan, m.mnuSyousai};
    const std::initializer_list<QAction*> orders{m.mnuJunji, m.mnuRandam};
    const std::initializer_list<QAction*> barks{m.mnubomari, m.mnubomnasi};
    const std::initializer_list<QAction*> speeds{m.mnuFirst, m.mnuMiddle, m.mnuSlow};
    const auto speed = [&options, flightTimer](int interval) {
        return [&options, flightTimer, interval] {
            options.flightInterval = interval;
            // A running timer keeps running with the new interval.
            flightTimer->setInterval(interval);
        };
    };
    const Item items[] = {
        {m.mnuKantan, names, [&options] { options.detailedNames = false; }},
        {m.mnuSyousai, names, [&options] { options.detailedNames = true; }},
        {m.mnuJunji, orders, [&options] { options.randomOrder = false; }},
        {m.mnuRandam, orders, [&options] { options.randomOrder = true; }},
        {m.mnubomari, barks, [&options] { options.mistakeSound = true; }},
        {m.mnubomnasi, barks, [&options] { options.mistakeSound = false; }},
        {m.mnuFirst, speeds, speed(kFastInterval)},
        {m.mnuMiddle, speeds, speed(kMiddleInterval)},
        {m.mnuSlow, speeds, speed(kSlowInterval)},
    };
    // 入力のゆれを許す is one check mark of its own, which the shell sets from the store.
    options.forgiveSlips = m.mnuYure->isChecked();
    QObject::connect(m.mnuYure, &QAction::toggled, m.mnuYure,
                     [&options](bool on) { options.forgiveSlips = on; });
    for (const Item& row : items) {
        // The design-time check marks are the options a run starts with.
        if (row.item->isChecked()) row.choose();
        // Checks the item and unchecks the others of its group, whatever Qt's own toggling did.
        const QList<QAction*> group(row.group);
        QObject::connect(row.item, &QAction::triggered, row.item,
                         [item = row.item, group, choose = row.choose] {
                             for (QAction* a : group) a->setChecked(a == item);
                             choose();
                         });
    }
}

}  // namespace quiz
