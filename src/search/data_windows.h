// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window reaches the data-search windows: the search window, loaded for each
// opening and unloaded when it closes, and the detail window that start-up loads once. The
// main window owns it and start-up hands the detail window over; the quiz asks for the windows
// through this.

#include <QPointer>
#include <functional>

#include "rules/quiz_type.h"

class QWidget;

namespace rules {
struct AppState;
class TryModel;
}  // namespace rules

namespace search {

class frmData;

class DataWindows {
  public:
    // The run's data and the try, both owned by the main window.
    DataWindows(rules::AppState& state, const rules::TryModel& tryModel);

    // The detail window loaded at start-up (or nullptr once it is unloaded).
    void setDetailWindow(frmData* window);
    frmData* detailWindow() const;

    // データ検索: loads the search window, shows it modally and unloads it when it closes.
    void openSearch(QWidget* parent);

    // The main window's 詳細 button: the facts of the current question's country as a hint for
    // the quiz type; whenClosed runs when the window closes (the quiz takes the focus back).
    void showQuestionData(QWidget* parent, rules::QuizType type, const QString& countryName,
                          const std::function<void()>& whenClosed);

  private:
    rules::AppState& state_;
    const rules::TryModel& try_;
    QPointer<frmData> detailWindow_;
};

}  // namespace search
