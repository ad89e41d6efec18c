// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/frm_tassei.h"

#include <QLabel>
#include <QPushButton>

#include "core/runtime_error.h"
#include "rules/quiz_state.h"
#include "ui/controls.h"
#include "ui/fitting_label.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/word_lines.h"

namespace grades {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

template <class L>
L* label(L* l, const char* name, int left, int top, int width, int height, double points, bool bold,
         const QColor& colour, Qt::Alignment alignment) {
    ui::laidOut(l, name, left, top, width, height);
    l->setFont(ui::layoutFont(ui::kPGothic, points, bold));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    l->setAlignment(alignment);
    return l;
}

}  // namespace

frmTassei::frmTassei(rules::AppState& state, QWidget* parent) : TryEndWindow(state, parent) {
    setObjectName(QStringLiteral("frmTassei"));
    setWindowTitle(QStringLiteral("テラヴィア"));
    setFixedSize(ui::tw(kClientWidth), ui::tw(kClientHeight));
    ui::setBackground(this, Qt::white);

    // The picture first, so that the labels that lie over it are drawn on top.
    Image1 = ui::laidOut(new QLabel(this), "Image1", 3045, 2535, 5070, 5340);
    Image2 = ui::laidOut(new QLabel(this), "Image2", 1320, 3000, 720, 720);
    Image2->setPixmap(ui::storedPicture(QStringLiteral(":/pictures/tassei_small.png")));
    Image2->setAlignment(Qt::AlignCenter);

    // The region's name may be long (ヨーロッパ): the headline takes two lines, broken before
    // 地域. The learner's name sits on the certificate's line; a long one is drawn smaller or
    // on up to three lines, broken at its gaps. Its box spans the line and the space above it
    // (4965, 4725, 2580 × 570 rather than 5655, 4935, 1200 × 270), so that a name of the
    // longest length the name dialog takes is seen whole. The two lines above the picture are
    // as high as their fonts (675 and 300 twips rather than 555 and 240), centred where they
    // were. The headline lies 60 twips higher (4050 rather than 4110), so that a name on three
    // lines does not touch it.
    Label1 = label(new ui::FittingLabel(this), "Label1", 5370, 4050, 1740, 720, 15.75, true, kBlue,
                   Qt::AlignCenter);
    Label1->setMaxLines(2);
    Label4 = label(new ui::FittingLabel(this), "Label4", 4965, 4725, 2580, 570, 11.25, false, kBlue,
                   Qt::AlignHCenter | Qt::AlignBottom);
    Label4->setMaxLines(3);
    Label2 = label(new ui::FittingLabel(this), "Label2", 2040, 1275, 3735, 675, 27.75, false, kRed,
                   Qt::AlignRight | Qt::AlignVCenter);
    Label3 = label(new QLabel(QStringLiteral("に勝手に行って下さい。"), this), "Label3", 5835, 1545,
                   2385, 300, 12, false, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);

    Command1 = ui::laidOut(new QPushButton(QStringLiteral("戻る"), this), "Command1", 8355, 7260,
                           1215, 495);
    Command1->setFont(ui::layoutFont(ui::kPGothic, 9));
    setBackButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &frmTassei::Command1_Click);
}

QString frmTassei::loadCertificate() {
    try {
        ui::setPicture(Image1, ui::loadDataPicture(state_.startDir, QStringLiteral("\\shou.jpg")));
        return QString();
    } catch (const core::RuntimeError& error) {
        ui::setPicture(Image1, QPixmap());
        return error.description();
    }
}

void frmTassei::Form_Load() {
    pictureProblem_ = loadCertificate();
    ui::placeWindow(this, ui::centredLeftTwips(ui::windowWidthTwips(this)), 1200);
}

void frmTassei::Form_Activate() {
    Label1->setWords({state_.regionName, QStringLiteral("地域合格！")});
    Label2->setText(state_.regionName + QStringLiteral("旅行"));
    Label4->setWords(ui::nameWords(state_.userName));
    // A picture that was missing at start-up may be there by now; if not, the learner is told
    // which file it is and the screen is shown without it.
    if (!pictureProblem_.isEmpty()) pictureProblem_ = loadCertificate();
    if (!pictureProblem_.isEmpty()) ui::message(parentWidget(), pictureProblem_);
    Command1->setFocus();
}

void frmTassei::Command1_Click() {
    endTryAndHide();
}

}  // namespace grades
