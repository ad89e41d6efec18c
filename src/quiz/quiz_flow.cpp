// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiz_flow.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "map/pointing_pad.h"
#include "map/region_maps.h"
#include "quiz/main_menu.h"
#include "quiz/mode_panel.h"
#include "quiz/options_menu.h"
#include "quiz/quiz_panel.h"
#include "quiz/review_source.h"
#include "quiz/setup_frame.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "search/data_windows.h"
#include "sound/sound_cues.h"

namespace quiz {
namespace {

// Remembers the list's row before a mouse press, so that a click on the entry that is already
// selected still counts as a click.
class PressWatcher : public QObject {
  public:
    // The list is also the watcher's QObject parent and deletes it, so the creator keeps no
    // pointer. Mouse events of an item view arrive at its viewport, hence the filter there. The
    // row is written through a reference, so the variable passed in must outlive the list's mouse
    // events.
    PressWatcher(QListWidget* list, int& rowBefore) : QObject(list), list_(list), row_(rowBefore) {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // A filter runs before the list handles the press, so currentRow() still gives the old
        // selection here. Returning false afterwards lets the press go on and select the entry.
        if (event->type() == QEvent::MouseButtonPress) row_ = list_->currentRow();
        return false;
    }

  private:
    QListWidget* list_;
    int& row_;
};

}  // namespace

// The state and the try model are dereferenced here and kept as references, so both must exist
// before the flow and outlive it. The parts themselves are copied.
QuizFlow::QuizFlow(const QuizParts& parts)
    : p_(parts),
      s_(*parts.state),
      t_(*parts.tryModel),
      reviews_(std::make_shared<ReviewSource>(*parts.state)) {
    connectControls();
    watchForReviewsDue();
}

// The window is the context of these connections, so they end when it is destroyed. The lambdas
// hold this flow's bare pointer, so the flow must not go away while the controls can still send
// signals.
void QuizFlow::connectControls() {
    SetupFrame* f1 = p_.Frame1;
    QuizPanel* f2 = p_.Frame2;
    QObject::connect(p_.PicSentaku->cmdSentakuok, &QPushButton::clicked, p_.window,
                     [this] { cmdSentakuok_Click(); });
    QObject::connect(f1->Command1, &QPushButton::clicked, p_.window, [this] { Command1_Click(); });
    QObject::connect(f1->cmdFra1ok, &QPushButton::clicked, p_.window,
                     [this] { cmdFra1ok_Click(); });
    for (int i = 0; i < int(f1->optWhich.size()); ++i) {
        // The index is captured by value, so each button keeps reporting its own number after the
        // loop has moved on.
        QObject::connect(f1->optWhich[i], &QRadioButton::clicked, p_.window,
                         [this, i] { optWhich_Click(i); });
        // By click, by arrow key or by the program: the counts follow the quiz type.
        QObject::connect(f1->optWhich[i], &QRadioButton::toggled, p_.window, [this](bool on) {
            // Changing the type toggles two buttons, the old one off and the new one on. Testing
            // for on refreshes the counts once instead of twice.
            if (on) showReviewsDue();
        });
    }
    QObject::connect(f1->cmdReview, &QPushButton::clicked, p_.window,
                     [this] { cmdReview_Click(); });
    // A change of the selection, by the learner or by the program, is a click; so is a click
    // on the entry already selected.
    new PressWatcher(f1->lstTiiki, rowBeforePress_);
    QObject::connect(f1->lstTiiki, &QListWidget::currentRowChanged, p_.window,
                     [this] { lstTiiki_Click(); });
    QObject::connect(f1->lstTiiki, &QListWidget::itemClicked, p_.window,
                     [this](QListWidgetItem* item) {
                         // With row 3 selected, a click on row 5 has already been handled by
                         // currentRowChanged, and 5 differs from the remembered 3, so nothing runs
                         // twice. A second click on row 3 changes no row, matches the remembered 3
                         // and is handled here.
                         if (p_.Frame1->lstTiiki->row(item) == rowBeforePress_) lstTiiki_Click();
                     });
    QObject::connect(f2->cmdOK, &QPushButton::clicked, p_.window, [this] { cmdOK_Click(); });
    // The facts of the question's country as a hint, without the fact that is the answer.
    QObject::connect(f2->cmdData, &QPushButton::clicked, p_.window, [this] {
        p_.sounds->cue(sound::Cue::MMCshut);
        if (p_.dataWindows)
            p_.dataWindows->showQuestionData(p_.window, t_.quizType(), p_.Frame2->Label3->text(),
                                             [answerBox = QPointer<QLineEdit>(p_.Frame2->Text1)] {
                                                 // The callback may outlive the answer box. The
                                                 // QPointer turns null when the box is destroyed, so
                                                 // the focus is then left alone.
                                                 if (answerBox) answerBox->setFocus();
                                             });
    });
    // activated fires when the learner picks an entry, even the same one again, and not when the
    // program changes the index.
    QObject::connect(f2->Combo1, qOverload<int>(&QComboBox::activated), p_.window,
                     [this](int index) { Combo1_Click(index); });
    QObject::connect(f2->cmdTiikihenkou, &QPushButton::clicked, p_.window,
                     [this] { cmdTiikihenkou_Click(); });
    QObject::connect(f2->cmdNext, &QPushButton::clicked, p_.window, [this] { cmdNext_Click(); });
    QObject::connect(f2->imgRetry, &QToolButton::clicked, p_.window, [this] { imgRetry_Click(); });
    QObject::connect(p_.menu->mnuRetry, &QAction::triggered, p_.window,
                     [this] { imgRetry_Click(); });
    QObject::connect(f2->imgRetry2, &QToolButton::clicked, p_.window,
                     [this] { imgRetry2_Click(); });
    QObject::connect(p_.menu->mnuRetryOnly, &QAction::triggered, p_.window,
                     [this] { imgRetry2_Click(); });
    QObject::connect(f2->cmdreTryOk, &QPushButton::clicked, p_.window,
                     [this] { cmdreTryOk_Click(); });
    QObject::connect(p_.menu->mnuMode, &QAction::triggered, p_.window, [this] { mnuMode_Click(); });
    // mnuHenkou_Click() presses the panel's button instead of calling its handler, so a disabled
    // button makes this item do nothing too.
    QObject::connect(p_.menu->mnuHenkou, &QAction::triggered, p_.window,
                     [this] { mnuHenkou_Click(); });
    QObject::connect(f2->cmdInset, &QPushButton::clicked, p_.window, [this] { cmdInset_Click(); });
    // This is a plain callback, not a signal: assigning it replaces an earlier handler, and the
    // window's destruction does not disconnect it.
    p_.maps->pointingPad()->onPointed = [this](const map::PointedSpot& spot) { pointAt(spot); };
    // Besides connecting the items, this copies the current check marks into the try's options and
    // sets Timer1's interval, so the menu must be fully built by now.
    connectOptionsMenu(*p_.menu, t_.options, p_.Timer1);
}

rules::QuizType QuizFlow::selectedQuizType() const {
    return p_.Frame1->selectedQuizType();
}

// Covers the name and order menus only. The speed menu mnuOption is separate, and callers that
// want it back enable it themselves.
void QuizFlow::setSettingMenusEnabled(bool enabled) {
    setMenuEnabled(p_.menu->mnuKunimei, enabled);
    setMenuEnabled(p_.menu->mnuHouhou, enabled);
}

// Changes only the model and the two menus. Panels, maps and work tables stay as they are, unlike
// in cmdTiikihenkou_Click().
void QuizFlow::tryLeft() {
    t_.leave();
    setSettingMenusEnabled(true);
}

// Runs before a new full try, so that the last one's mistakes don't carry over. The mistakes-only
// retry takes its countries from the mistakes table, so this must not come between that table's
// filling and the retry.
void QuizFlow::recreateWorkTables() {
    data::recreateWorkTable(s_.rsRetry);
    data::recreateWorkTable(s_.rsMistakes);
}

}  // namespace quiz
