// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// あそびかた (ヘルプ menu, Shift+F1): one page that explains the game, in a window of its own,
// closed by 閉じる or Escape. It opens by itself on a learner's first start; its tick box
// 次から表示しない is kept in the settings store.

#include <QDialog>

class QAction;
class QCheckBox;
class QPushButton;
class QTextBrowser;

namespace rules {
struct AppState;
}
namespace ui {
class ButtonRoles;
}

namespace app {

class frmWorldMain;

class HowToPlayWindow : public QDialog {
    Q_OBJECT
  public:
    // The regions are read from the run's database in `state`.
    explicit HowToPlayWindow(const rules::AppState& state, QWidget* parent = nullptr);

    // Reads the regions from the open database and shows the window in front, not modal.
    void open();
    // At start: opens unless the learner ticked 次から表示しない.
    void openAtStart();

  protected:
    void done(int result) override;  // 閉じる, Escape and the close box store the tick box

  private:
    const rules::AppState& state_;
    ui::ButtonRoles* roles_;
    QTextBrowser* txtPage;
    QCheckBox* chkHide;
    QPushButton* cmdClose;
};

// Connects ヘルプ › あそびかた: the window is made on first use, as a child of the main window.
void connectHowToPlay(QAction* item, frmWorldMain* mainWindow);
// The main window's あそびかた, made if needed.
HowToPlayWindow* howToPlayWindow(frmWorldMain* mainWindow);

}  // namespace app
