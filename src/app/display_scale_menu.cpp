// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_scale_menu.h"

#include <QAction>

#include "app/display_scale.h"
#include "grades/grade_windows.h"
#include "quiz/main_menu.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace app {
namespace {

// Ties each scale item of the menu to the choice it stands for, and keeps the check marks in step
// with the settings store. A click first puts the marks back to the stored choice, then stores the
// new one unless a running try refuses it, and moves the mark only after the save succeeded. The
// message that follows depends on the scale this run was started with.
struct ScaleItem {
    QAction* item;
    DisplayScale scale;
};

std::vector<ScaleItem> scaleItems(const quiz::MainMenu& m) {
    std::vector<ScaleItem> items = {{m.mnuScaleDesktop, std::nullopt}};
    // Item k gets percentage k, so mnuScale must have an entry for each of kDisplayScales, in the
    // same order.
    for (size_t k = 0; k < kDisplayScales.size(); ++k)
        items.push_back({m.mnuScale[k], kDisplayScales[k]});
    return items;
}

// Exactly the item of this choice carries the check mark, whatever Qt's toggling did.
void showChecked(const std::vector<ScaleItem>& items, DisplayScale scale) {
    for (const ScaleItem& i : items) i.item->setChecked(i.scale == scale);
}

}  // namespace

void connectDisplayScaleMenu(quiz::MainMenu& menu, QWidget* window,
                             grades::GradeWindows& gradeWindows) {
    grades::GradeWindows* grades = &gradeWindows;
    const std::vector<ScaleItem> items = scaleItems(menu);
    // The store, not the run, is what the next start will use.
    showChecked(items, storedDisplayScale());
    for (const ScaleItem& chosen : items) {
        // The copies captured here outlive this function; the objects behind the pointers must
        // stay alive as long as the connection, which ends with window.
        QObject::connect(chosen.item, &QAction::triggered, window, [=] {
            // The mark stays where it was unless the choice is stored.
            showChecked(items, storedDisplayScale());
            ui::guarded(window, [&] {
                if (grades->refusedDuringTry(window)) return;
                // Has to be read before saving, as afterwards it would always equal the new
                // choice.
                const DisplayScale before = storedDisplayScale();
                saveDisplayScale(chosen.scale);
                showChecked(items, chosen.scale);
                if (chosen.scale == before) return;
                // Reached, for example, when a run started at 100 has 150 stored and the user goes
                // back to 100.
                if (chosen.scale == displayScaleInEffect()) {
                    ui::message(window,
                                QStringLiteral("表示の大きさは、次の起動でも今の「%1」のままです。")
                                    .arg(displayScaleCaption(chosen.scale)),
                                ui::Buttons::Ok, ui::Icon::Information);
                } else {
                    ui::message(
                        window,
                        QStringLiteral("表示の大きさ「%1」は、次にテラヴィアを起動したときから"
                                       "使われます。")
                            .arg(displayScaleCaption(chosen.scale)),
                        ui::Buttons::Ok, ui::Icon::Information);
                }
            });
        });
    }
}

}  // namespace app
