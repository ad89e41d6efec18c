// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/setup_frame.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/regions.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/wrap_option.h"

namespace quiz {

// Builds the quiz's set-up panel and answers which quiz type and region are chosen in it. The
// index of an option and the row of a region are themselves the values handed out, so both must
// keep the numbering of rules::QuizType and core::regions(). Review counts come in through
// showReviews() or are dropped by showNoReviews(); the kept copy lets a change of region refresh
// the review button without asking for them again. showLoadState() must run once after
// construction, because until then no option is checked and no region selected.
SetupFrame::SetupFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame1"));
    setFrameShape(QFrame::StyledPanel);
    ui::keepOwnBackground(this);
    ui::place(this, 0, 0, kWidth, kHeight);

    Labdanwo0 = ui::laidOut(new QLabel(QStringLiteral("出題形式とエリアを選択してください"), this),
                            "Labdanwo(0)", 945, 315, 3585, 240);
    Labdanwo0->setFont(ui::layoutFont(ui::kPGothic, 9, true));

    // `index` is the quiz type's number and the slot in optWhich; the place in the table only
    // follows the screen from top to bottom.
    struct Option {
        int index;
        const char* name;
        const char* caption;
        int top;
    };
    // On screen the quiz types stand in the order 3, 0, 1, 2, and 位置当て問題 under them.
    const Option options[] = {{3, "optWhich(3)", "国名当て問題", 915},
                              {0, "optWhich(0)", "首都当て問題", 1700},
                              {1, "optWhich(1)", "国旗当て問題  (地図表示)", 2485},
                              {2, "optWhich(2)", "国旗当て問題(地図非表示)", 3270},
                              {4, "optWhich(4)", "位置当て問題", 3900}};
    auto* group = new QButtonGroup(this);
    for (const Option& o : options) {
        // The last option is lower than the others: from 3900 a height of 360 ends at 4260, just
        // above Label4 at 4290, where 600 would run into it.
        auto* button = ui::laidOut(new ui::WrapOption(QString::fromUtf8(o.caption), this), o.name,
                                   420, o.top, 1905, o.index == 4 ? 360 : 600);
        button->setFont(ui::layoutFont(ui::kPGothic, 10.5, true));
        group->addButton(button, o.index);
        optWhich[o.index] = button;
    }

    lstTiiki = ui::laidOut(new QListWidget(this), "lstTiiki", 2850, 1110, 2295, 2370);
    lstTiiki->setAccessibleName(QStringLiteral("地域"));
    lstTiiki->setFont(ui::layoutFont(ui::kPGothic, 12, true));
    // Added in the order of core::regions(), so a row number is the region index that
    // selectedRegion() returns. Sorting or filtering the list would break that.
    for (const core::Region& region : core::regions()) lstTiiki->addItem(region.caption);
    // Ctrl+click or Space would leave the list without a region, and a try started then would
    // have none: the entry the learner tried to deselect stays selected.
    connect(lstTiiki, &QListWidget::itemSelectionChanged, this, [this] {
        // Selecting the entry again emits the same signal, so this handler runs once more inside
        // itself; that inner call finds a selection and goes no deeper.
        if (lstTiiki->selectedItems().isEmpty() && lstTiiki->currentItem())
            lstTiiki->currentItem()->setSelected(true);
        // Comes after the entry is restored, so that selectedRegion() finds a region here and not
        // -1.
        showReviewChoice();
    });

    Label4 =
        ui::laidOut(new QLabel(QStringLiteral("※メニューの設定はここで行ってください。"), this),
                    "Label4", 675, 4290, 4395, 240);
    Label4->setFont(ui::layoutFont(ui::kPGothic, 9));
    cmdFra1ok = ui::laidOut(new QPushButton(QStringLiteral("OK"), this), "cmdFra1ok", 2265, 4590,
                            1140, 480);
    cmdFra1ok->setToolTip(QStringLiteral("enterでも可"));
    cmdFra1ok->setFont(ui::layoutFont(ui::kPGothic, 11, true));
    Command1 = ui::laidOut(new QPushButton(QStringLiteral("モード選択"), this), "Command1", 4380,
                           4635, 1005, 360);
    Command1->setFont(ui::layoutFont(ui::kPGothic, 9));

    // Beside OK, and after it in the order of Tab.
    cmdReview = ui::laidOut(new QPushButton(QStringLiteral("今日の復習"), this), "cmdReview", 420,
                            4590, 1665, 480);
    cmdReview->setFont(ui::layoutFont(ui::kPGothic, 11, true));
    // Command1 was created before cmdReview, so the order of creation alone would let Tab reach it
    // first.
    setTabOrder(cmdFra1ok, cmdReview);
    setTabOrder(cmdReview, Command1);
}

// Gives the first checked slot, cast straight to the enum: slot 3 checked gives the QuizType whose
// value is 3. Reordering either side changes the meaning of the options.
rules::QuizType SetupFrame::selectedQuizType() const {
    for (int i = 0; i < int(optWhich.size()); ++i) {
        if (optWhich[i]->isChecked()) return static_cast<rules::QuizType>(i);
    }
    return rules::QuizType::CountryName;  // the Load's choice, before it has run
}

// A list can have a current item that is not selected, so both are tested; -1 stands for no
// region, and callers must check for it before indexing.
int SetupFrame::selectedRegion() const {
    const QListWidgetItem* item = lstTiiki->currentItem();
    return item && item->isSelected() ? lstTiiki->row(item) : -1;
}

void SetupFrame::showLoadState() {
    optWhich[3]->setChecked(true);
    lstTiiki->setEnabled(true);
    lstTiiki->setToolTip(QStringLiteral("地域を選択してください"));
    // When this changes the selection, the list's signal brings the review button up to date, so
    // no call to showReviewChoice() is needed here.
    lstTiiki->setCurrentRow(0);
}

void SetupFrame::showReviews(const ReviewsShown& reviews) {
    reviews_ = reviews;
    // Bounded by the rows as well as by the counts, since item() returns null past the last row.
    for (int region = 0; region < core::kRegionCount && region < lstTiiki->count(); ++region) {
        // Starts from the plain caption, not from the row's present text, so a repeated call
        // replaces the old count instead of adding a second one.
        QString text = core::regions()[region].caption;
        if (reviews.dueCount[region] > 0)
            text += QStringLiteral("　復習 %1").arg(reviews.dueCount[region]);
        lstTiiki->item(region)->setText(text);
    }
    showReviewChoice();
}

void SetupFrame::showNoReviews() {
    // Cleared before showReviewChoice() is called, or the button would still follow the counts of
    // an earlier showReviews().
    reviews_.reset();
    for (int region = 0; region < core::kRegionCount && region < lstTiiki->count(); ++region)
        lstTiiki->item(region)->setText(core::regions()[region].caption);
    showReviewChoice();
}

void SetupFrame::showReviewChoice() {
    if (!cmdReview) return;  // the list's first selection, before the button is made
    const int chosen = selectedRegion();
    // An earlier call may have left a date on the button, so text and tooltip go back to their
    // plain state first; the early return below relies on it.
    cmdReview->setText(QStringLiteral("今日の復習"));
    cmdReview->setToolTip(QString());
    // Without counts the button stays: pressed, it says why the log cannot be read.
    if (!reviews_ || !core::isRegion(chosen)) {
        cmdReview->setEnabled(true);
        return;
    }
    const int due = reviews_->dueCount[chosen];
    const std::optional<QDate>& next = reviews_->nextDue[chosen];
    // With 4 due the button is enabled and only its tooltip gives the number. With none due and
    // the next on 5 March it is disabled and reads 次の復習 3/5.
    cmdReview->setEnabled(due > 0);
    if (due > 0) {
        cmdReview->setToolTip(QStringLiteral("今日の復習：%1か国").arg(due));
    } else if (next) {
        // The button has room for the month and day; the tooltip names the year too.
        cmdReview->setText(QStringLiteral("次の復習 ") + next->toString(QStringLiteral("M/d")));
        cmdReview->setToolTip(QStringLiteral("今日の復習はありません。次の復習は%1です。")
                                  .arg(next->toString(QStringLiteral("yyyy年M月d日"))));
    } else {
        cmdReview->setToolTip(QStringLiteral("復習する国はまだありません。"));
    }
}

}  // namespace quiz
