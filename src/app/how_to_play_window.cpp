// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/how_to_play_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include "app/frm_world_main.h"
#include "app/how_to_play_page.h"
#include "app/stored_choices.h"
#include "core/regions.h"
#include "core/runtime_error.h"
#include "data/region_summary.h"
#include "rules/quiz_state.h"
#include "ui/button_roles.h"
#include "ui/error_guard.h"
#include "ui/fonts.h"

namespace app {

HowToPlayWindow::HowToPlayWindow(const rules::AppState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmHowToPlay"));
    setWindowTitle(QStringLiteral("あそびかた"));
    setModal(false);
    resize(720, 660);

    txtPage = new QTextBrowser(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setAccessibleName(QStringLiteral("あそびかた"));
    txtPage->setOpenLinks(false);
    txtPage->setFont(ui::layoutFont(ui::kPGothic, 10.5));
    chkHide = new QCheckBox(QStringLiteral("次から表示しない"), this);
    chkHide->setObjectName(QStringLiteral("chkHide"));
    cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkHide);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtPage);
    layout->addLayout(bottom);

    roles_ = new ui::ButtonRoles(this);
    roles_->setDefault(cmdClose);
    roles_->setCancel(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

void HowToPlayWindow::open() {
    const rules::AppState& s = state_;
    QString problem;
    const std::vector<RegionRow> rows = regionRows(s.db.get(), &problem);
    QString shortName;
    QString fullName;
    if (s.db && s.db->isOpen()) {
        try {
            const data::RegionSummary first =
                data::regionSummary(*s.db, core::regions()[0].table, 1);
            shortName = first.firstShortNames.value(0);
            fullName = first.firstFullName;
        } catch (const core::RuntimeError&) {
            // the region table says so in its own row
        }
    }
    txtPage->setHtml(howToPlayPage(rows, problem, shortName, fullName));
    // Before any choice is stored (a learner's first start) the box is ticked: the window
    // opens by itself once, and at every start only if the learner unticks it.
    chkHide->setChecked(storedHideHowToPlay().value_or(true));
    show();
    raise();
    activateWindow();
    cmdClose->setFocus();
}

void HowToPlayWindow::openAtStart() {
    if (storedHideHowToPlay().value_or(false)) return;
    // Opened before the main window has taken the focus, it would lose it to the main window
    // a moment later, and the learner's keys with it: it opens once the main window has it.
    QWidget* main = parentWidget();
    if (!main || !main->isVisible() || QApplication::activeWindow() == main) {
        open();
        return;
    }
    auto* wait = new QObject(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, wait, [this, main, wait](QWindow* now) {
        if (!now || now != main->windowHandle()) return;
        wait->deleteLater();
        open();
    });
}

void HowToPlayWindow::done(int result) {
    // Closed first: a store that cannot be written says so over the main window, and the
    // learner is not kept in this one for it.
    QDialog::done(result);
    ui::guarded(parentWidget() ? parentWidget() : this,
                [&] { saveHideHowToPlay(chkHide->isChecked()); });
}

HowToPlayWindow* howToPlayWindow(frmWorldMain* mainWindow) {
    auto* window = mainWindow->findChild<HowToPlayWindow*>(QString(), Qt::FindDirectChildrenOnly);
    return window ? window : new HowToPlayWindow(mainWindow->state, mainWindow);
}

void connectHowToPlay(QAction* item, frmWorldMain* mainWindow) {
    QObject::connect(item, &QAction::triggered, mainWindow,
                     [mainWindow] { howToPlayWindow(mainWindow)->open(); });
}

}  // namespace app
