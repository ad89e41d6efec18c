// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/data_windows.h"

#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"

namespace search {

DataWindows::DataWindows(rules::AppState& state, const rules::TryModel& tryModel)
    : state_(state), try_(tryModel) {}

void DataWindows::setDetailWindow(frmData* window) {
    detailWindow_ = window;
}

frmData* DataWindows::detailWindow() const {
    return detailWindow_;
}

void DataWindows::openSearch(QWidget* parent) {
    frmKensaku window(state_, detailWindow_, parent, [this] { return try_.active(); });
    window.Form_Load();
    ui::showModal(&window);
    // However it closed (its buttons, its frame, or a test), the unload steps have run once
    // before the window goes.
    window.Form_Unload();
}

void DataWindows::showQuestionData(QWidget* parent, rules::QuizType type,
                                   const QString& countryName,
                                   const std::function<void()>& whenClosed) {
    ui::guarded(parent, [&] {
        // The quiz takes the focus back only while a try runs.
        frmData::loaded(detailWindow_)
            .openForQuestion(state_.rsRegion.get(), type, countryName,
                             try_.active() ? whenClosed : std::function<void()>());
    });
}

}  // namespace search
