// Choosing the mode, the quiz type and the region, and starting a try.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "app/frm_world_main.h"
#include "core/platform.h"
#include "core/runtime_error.h"
#include "map/region_maps.h"
#include "quiz/mode_panel.h"
#include "quiz/question_order.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "ui/binding.h"
#include "ui/button_roles.h"
#include "ui/error_guard.h"
#include "ui/prompts.h"
#include "ui/shape.h"
#include "ui/twips.h"

namespace quiz {

namespace {
const QColor kCyan(0, 255, 255);
}  // namespace

void QuizFlow::cmdSentakuok_Click() {
    if (w_.PicSentaku->optMondai->isChecked()) {
        w_.PicSentaku->hide();
        w_.menu.mnuMode->setEnabled(true);
        w_.roles->setDefault(w_.Frame1->cmdFra1ok);
    } else if (w_.PicSentaku->optData->isChecked()) {
        // The search window opens here once it exists; the mode panel stays.
    }
}

void QuizFlow::Command1_Click() {
    mnuMode_Click();
}

void QuizFlow::optWhich_Click(int) {
    w_.sounds.cue(sound::Cue::MMCputi);
}

void QuizFlow::lstTiiki_Click() {
    w_.sounds.cue(sound::Cue::MMCputi);
}

void QuizFlow::cmdFra1ok_Click() {
    ui::guarded(&w_, [&] {
        const int region = w_.selectedRegion();
        // A region that cannot be asked is refused before anything changes, so the set-up
        // frame stays as it is. Opening the table here also refuses a table that is missing.
        if (region >= 0) {
            data::rsOPEN(s_, region);
            requireAskable(s_.rsRegion->recordCount(), regionCaptions()[region]);
        }

        QuizPanel* f2 = w_.Frame2;
        for (QWidget* panel :
             {static_cast<QWidget*>(w_.client), static_cast<QWidget*>(f2),
              static_cast<QWidget*>(f2->picFlag), static_cast<QWidget*>(f2->PicMimi),
              static_cast<QWidget*>(w_.picAnswer)})
            setBackground(panel, kCyan);
        s_.regionName = region >= 0 ? w_.Frame1->lstTiiki->item(region)->text() : QString();

        const int type = quizType();
        const bool capital = type == 0;
        v_.showMap = type != 2;
        if (type >= 0) {
            static const char* const names[] = {"首都当て問題", "国旗当て問題(map有り)",
                                                "国旗当て問題(map無し)", "国名当て問題"};
            v_.quizTypeName = QString::fromUtf8(names[type]);
            f2->Label3->setVisible(capital);
            f2->lblLabels1->setVisible(capital);
            f2->shpYukisaki->setVisible(capital);
            f2->lblLabels2->setText(capital           ? QStringLiteral("首都名")
                                    : detailedNames() ? QStringLiteral("詳細国名")
                                                      : QStringLiteral("簡単国名"));
            f2->Text1->setAccessibleName(f2->lblLabels2->text());
            w_.setWindowTitle(s_.regionName + QStringLiteral("  ") + v_.quizTypeName);
            f2->Combo1->setVisible(!capital);
            ui::moveTo(f2, 6000, 330);
            app::frmWorldMain::setMenuEnabled(w_.menu.mnuOption, type != 2);
        }

        w_.Frame1->hide();
        w_.repaint();
        f2->show();

        f2->lblMatigai->hide();
        f2->txtMatigai->hide();
        f2->cmdOK->show();
        f2->cmdreTryOk->hide();
        f2->imgRetry2->hide();
        w_.menu.mnuRetryOnly->setEnabled(false);
        v_.retryOnly = false;

        if (v_.showMap)
            w_.maps->ketteisub(region);
        else
            w_.maps->ketteisub2(region);

        if (w_.menu.mnuRandam->isChecked())
            liner();
        else if (w_.menu.mnuJunji->isChecked())
            liner2();

        s_.missCount = 0;
        if (!s_.rsRegion) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("出題する地域のテーブルが開いていません。"));
        }
        s_.rsRegion->moveFirst();
        s_.rsRegion->move(s_.questionOrder[1]);
        v_.questionPos = 1;

        if (v_.showMap)
            w_.maps->map(region);
        else
            w_.maps->map2(region);

        ui::bindControl(f2->Label3, s_.rsRegion.get(),
                        detailedNames() ? QStringLiteral("国名") : QStringLiteral("国名2"));
        ui::bindControl(f2->txtFields0, s_.rsRegion.get(), QStringLiteral("首都"));
        ui::bindControl(f2->txtFields1, s_.rsRegion.get(), QStringLiteral("首都2"));

        s_.noTryActive = false;
        app::frmWorldMain::setMenuEnabled(w_.menu.mnuKunimei, false);
        app::frmWorldMain::setMenuEnabled(w_.menu.mnuHouhou, false);
        f2->txtMatigai->clear();
        w_.roles->setDefault(f2->cmdOK);
        f2->txtKaisuu->setText(QString::number(s_.rsRegion->recordCount()));
        f2->picFlag->show();
        f2->cmdData->show();
        if (type == 3) {
            f2->picFlag->hide();
            f2->cmdData->hide();
        }
        f2->Text1->clear();
        f2->Text1->setFocus();
        w_.sounds.cue(sound::Cue::MMCstart);
    });
}

void QuizFlow::liner() {
    ui::guarded(&w_, [&] {
        core::randomize();
        const int n = s_.rsRegion ? s_.rsRegion->recordCount() : 0;
        v_.questionCount = qint16(n);
        randomOrder(s_.questionOrder, n, core::rnd);
    });
}

void QuizFlow::liner2() {
    ui::guarded(&w_, [&] {
        const int n = s_.rsRegion ? s_.rsRegion->recordCount() : 0;
        v_.questionCount = qint16(n);
        sequentialOrder(s_.questionOrder, n);
    });
}

}  // namespace quiz
