// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/data_windows.h"

#include "rules/quiz_state.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace search {

DataWindows::DataWindows(quiz::AppState* state) : state_(state) {}

quiz::AppState& DataWindows::state() const {
    return state_ ? *state_ : quiz::state();
}

void DataWindows::setDetailWindow(frmData* window) {
    detailWindow_ = window;
}

frmData* DataWindows::detailWindow() const {
    return detailWindow_;
}

void DataWindows::openSearch(QWidget* parent) {
    frmKensaku window(state(), detailWindow_, parent);
    window.Form_Load();
    ui::showModal(&window);
    // However it closed (its buttons, its frame, or a test), the unload steps have run once
    // before the window goes.
    window.Form_Unload();
}

void DataWindows::showQuestionData(QWidget* parent, quiz::QuizType type, const QString& countryName,
                                   QWidget* answerBox) {
    ui::guarded(parent, [&] {
        frmData::loaded(detailWindow_)
            .openForQuestion(state().rsRegion.get(), type, countryName, answerBox);
    });
}

DataWindows& dataWindows() {
    static DataWindows instance;
    return instance;
}

}  // namespace search
