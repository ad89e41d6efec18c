// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/main_window_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/quiz_state.h"
#include "support/main_window_controls.h"
#include "support/test_world.h"

namespace testing_world {

// Installs the seams from the initialiser list, so they are in place before the window is built
// and loaded. The start directory likewise goes into the shared state first, because the window is
// constructed on that state.
MainWindowDriver::MainWindowDriver(const TestWorld& world) : seams(&testing_seams::install()) {
    rules::state().startDir = world.path();
    w = std::make_unique<app::frmWorldMain>(rules::state());
    w->Form_Load();
    w->show();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("the main window did not become active");
    // Drops whatever was recorded while the window loaded; the click that follows comes after the
    // clearing, so a sound it causes stays in the record.
    seams->sounds.clear();
    testing_world::modeControls(mainControls(w)->PicSentaku)->cmdSentakuok->click();  // 学　習
}

MainWindowDriver::~MainWindowDriver() {
    // Members are destroyed only after this body has run, so without the explicit reset the window
    // would outlive the seams.
    w.reset();  // with the windows a test loaded beside it
    testing_seams::reset();
}

// Order, quiz type and region are all set before the OK click. quizType indexes optWhich and
// region is a row of lstTiiki, both counted from 0.
void MainWindowDriver::startTry(int quizType, int region, bool random) {
    (random ? w->menu.mnuRandam : w->menu.mnuJunji)->trigger();
    testing_world::setupControls(mainControls(w)->Frame1)->optWhich[quizType]->setChecked(true);
    testing_world::setupControls(mainControls(w)->Frame1)->lstTiiki->setCurrentRow(region);
    testing_world::setupControls(mainControls(w)->Frame1)->cmdFra1ok->click();
}

void MainWindowDriver::answer(const QString& text) {
    panel()->Text1->setText(text);
    QTest::keyClick(panel()->Text1, Qt::Key_Return);
}

QString MainWindowDriver::expectedName() const {
    return panel()->Label3->text();
}

// Looks Frame2 up by name on each call, so nothing is cached between calls.
QuizPanelControls MainWindowDriver::panel() const {
    return QuizPanelControls(mainControls(w)->Frame2);
}

}  // namespace testing_world
