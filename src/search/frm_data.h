// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The country detail window: six facts of one record (capital, languages, area, area against
// Japan's, religions, year of founding) in read-only boxes bound to the record. It is loaded
// once at start-up, only hidden when it closes, and opened by the main window during a try
// (as a hint that hides what would give the answer away) and by the search window.

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

#include "rules/quiz_type.h"

class QLabel;
class QPushButton;

namespace data {
class Recordset;
}
namespace rules {
struct AppState;
}
namespace ui {
class ButtonRoles;
}

namespace search {

class frmData : public QDialog {
    Q_OBJECT
  public:
    explicit frmData(rules::AppState& state, QWidget* parent = nullptr);

    static constexpr int kClientWidth = 5520;
    static constexpr int kClientHeight = 3840;

    // Places the window: Top 3000 twips, centred horizontally.
    void Form_Load();

    // The main window's opener, for the current question's record of the region table;
    // whenClosed (given during a try) runs when the window closes.
    void openForQuestion(data::Recordset* rsRegion, rules::QuizType type,
                         const QString& countryName, std::function<void()> whenClosed);
    // The search window's opener, for the one record the search selected.
    void openForSearch(data::Recordset* rsSearch, const QString& shortName);

    void cmdClose_Click();

    // The window that start-up loaded; throws core::RuntimeError for the learner when there is
    // none (not loaded yet, or unloaded at shutdown).
    static frmData& loaded(frmData* window);

  protected:
    void reject() override;  // Escape and the frame's close box close like 閉じる

  private:
    // Index i holds lblLabels(i) and txtFields(i); 0 to 2 are not used by this window.
    std::array<QLabel*, 9> lblLabels{};
    std::array<QWidget*, 9> txtFields{};
    void bindAll(data::Recordset* recordset);

    QPushButton* cmdClose;

    rules::AppState& state_;
    ui::ButtonRoles* roles_;
    std::function<void()> whenClosed_;
};

}  // namespace search
