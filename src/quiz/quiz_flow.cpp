#include "quiz/quiz_flow.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "app/frm_world_main.h"
#include "quiz/mode_panel.h"
#include "quiz/options_menu.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"

namespace quiz {
namespace {

// Remembers the list's row before a mouse press, so that a click on the entry that is already
// selected still counts as a click.
class PressWatcher : public QObject {
  public:
    PressWatcher(QListWidget* list, int& rowBefore) : QObject(list), list_(list), row_(rowBefore) {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) row_ = list_->currentRow();
        return false;
    }

  private:
    QListWidget* list_;
    int& row_;
};

}  // namespace

QuizFlow::QuizFlow(app::frmWorldMain& window) : w_(window), s_(app::state()), v_(window.vars) {
    connectControls();
}

void QuizFlow::connectControls() {
    SetupFrame* f1 = w_.Frame1;
    QuizPanel* f2 = w_.Frame2;
    QObject::connect(w_.PicSentaku->cmdSentakuok, &QPushButton::clicked, &w_,
                     [this] { cmdSentakuok_Click(); });
    QObject::connect(f1->Command1, &QPushButton::clicked, &w_, [this] { Command1_Click(); });
    QObject::connect(f1->cmdFra1ok, &QPushButton::clicked, &w_, [this] { cmdFra1ok_Click(); });
    for (int i = 0; i < int(f1->optWhich.size()); ++i)
        QObject::connect(f1->optWhich[i], &QRadioButton::clicked, &w_,
                         [this, i] { optWhich_Click(i); });
    // A change of the selection, by the learner or by the program, is a click; so is a click
    // on the entry already selected.
    new PressWatcher(f1->lstTiiki, rowBeforePress_);
    QObject::connect(f1->lstTiiki, &QListWidget::currentRowChanged, &w_,
                     [this] { lstTiiki_Click(); });
    QObject::connect(f1->lstTiiki, &QListWidget::itemClicked, &w_, [this](QListWidgetItem* item) {
        if (w_.Frame1->lstTiiki->row(item) == rowBeforePress_) lstTiiki_Click();
    });
    QObject::connect(f2->cmdOK, &QPushButton::clicked, &w_, [this] { cmdOK_Click(); });
    QObject::connect(f2->Combo1, qOverload<int>(&QComboBox::activated), &w_,
                     [this](int index) { Combo1_Click(index); });
    QObject::connect(f2->txtKaisuu, &QLineEdit::textChanged, &w_, [this] { txtKaisuu_Change(); });
    QObject::connect(f2->cmdTiikihenkou, &QPushButton::clicked, &w_,
                     [this] { cmdTiikihenkou_Click(); });
    QObject::connect(f2->cmdNext, &QPushButton::clicked, &w_, [this] { cmdNext_Click(); });
    QObject::connect(f2->imgRetry, &QToolButton::clicked, &w_, [this] { imgRetry_Click(); });
    QObject::connect(w_.menu.mnuRetry, &QAction::triggered, &w_, [this] { imgRetry_Click(); });
    QObject::connect(w_.menu.mnuMode, &QAction::triggered, &w_, [this] { mnuMode_Click(); });
    QObject::connect(w_.menu.mnuHenkou, &QAction::triggered, &w_, [this] { mnuHenkou_Click(); });
    connectOptionsMenu(w_.menu, w_.Timer1);
}

bool QuizFlow::detailedNames() const {
    return w_.menu.mnuSyousai->isChecked();
}

int QuizFlow::quizType() const {
    return w_.Frame1->selectedQuizType();
}

}  // namespace quiz
