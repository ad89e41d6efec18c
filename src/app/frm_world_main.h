// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: menu bar, the mode panel, the set-up frame, the quiz panel, the region maps,
// the two timers and the six sound players. Its Load prepares everything; closing it asks
// first and then shuts the program down in order.

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "app/loaded_windows.h"
#include "grades/grade_windows.h"
#include "quiz/main_menu.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "search/data_windows.h"
#include "sound/sound_cues.h"

class QTimer;

namespace map {
class RegionMaps;
}
namespace quiz {
class ModePanel;
class SetupFrame;
class QuizPanel;
class AnswerPanel;
class QuizFlow;
}  // namespace quiz
namespace ui {
class ButtonRoles;
}

namespace app {

class frmAboutWorld;
class frmSplashworld;

class frmWorldMain : public QMainWindow {
    Q_OBJECT
  public:
    // Only the instance: the name dialog comes first, and the widgets wait for the Load. The
    // run's data is start-up's; the try and the windows that serve it are this window's.
    explicit frmWorldMain(rules::AppState& state);
    ~frmWorldMain() override;

    static constexpr int kClientWidth = 13095;
    static constexpr int kClientHeight = 10155;

    // The Load: the widgets (built once), connection, work tables, panels, sound players and
    // the first view.
    void Form_Load();
    // Asks "終了しますか?"; true cancels the close.
    bool Form_QueryUnload();
    // The shutdown in its order; ends the program.
    void Form_Unload();

    void mnuQuit_Click();
    void mnuVer_Click();

    // Windows that Main loads before this one.
    QPointer<frmSplashworld> splash;
    QPointer<frmAboutWorld> aboutWindow;
    // The windows start-up loads beside this one; they are unloaded at the shutdown, or with
    // this window.
    LoadedWindows loadedWindows;

    quiz::MainMenu menu;
    sound::SoundCues sounds;
    rules::AppState& state;
    rules::TryModel tryModel;
    // The grade windows and the data-search windows, which start-up loads and hands over.
    grades::GradeWindows gradeWindows;
    search::DataWindows dataWindows;
    std::unique_ptr<map::RegionMaps> maps;
    std::unique_ptr<quiz::QuizFlow> flow;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWidgets();

    // The layout's controls: the quiz's procedures and the region maps get them handed at the
    // Load; tests find them by their object names.
    QWidget* client = nullptr;
    quiz::ModePanel* PicSentaku = nullptr;
    quiz::SetupFrame* Frame1 = nullptr;
    quiz::QuizPanel* Frame2 = nullptr;
    quiz::AnswerPanel* picAnswer = nullptr;
    QTimer* Timer1 = nullptr;  // the flight
    QTimer* Timer2 = nullptr;  // the blinking marker
    ui::ButtonRoles* roles;    // Enter and Escape of the panel in front

    bool unloaded_ = false;
};

}  // namespace app
