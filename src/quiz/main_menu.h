// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu bar: every item with its caption, shortcut, check mark and initial
// state. The items' actions are connected by the parts that own them. It lives with the quiz
// because nearly all of its items act on the quiz (settings, mode, the hidden actions); the
// shell connects 終了 and バージョン情報.

#include <QAction>
#include <QMenu>

class QMenuBar;

namespace quiz {

struct MainMenu {
    QMenu* mnuFile;
    QAction* mnuSeiseki;
    QAction* mnuProgress;  // 成績の推移
    QAction* mnuline;
    QAction* mnuQuit;
    QAction* mnuMode;  // a command on the bar itself
    QMenu* mnuAction;  // hidden and disabled for the whole run
    QAction* mnuHenkou;
    QAction* mnuRetry;
    QAction* mnuRetryOnly;
    QMenu* mnuSettei;
    QMenu* mnuKunimei;
    QAction* mnuKantan;
    QAction* mnuSyousai;
    QMenu* mnuHouhou;
    QAction* mnuJunji;
    QAction* mnuRandam;
    QMenu* mnubom;
    QAction* mnubomari;
    QAction* mnubomnasi;
    QMenu* mnuOption;
    QAction* mnuFirst;
    QAction* mnuMiddle;
    QAction* mnuSlow;
    QMenu* mnuDisplayScale;  // 表示の大きさ: the desktop's scale, then 100, 125, 150, 200 %
    QAction* mnuScaleDesktop;
    QAction* mnuScale[4];
    QAction* mnuYure;  // 入力のゆれを許す: one check mark, stored by the shell
    QMenu* mnuhelpp;
    QAction* mnuHowToPlay;  // あそびかた
    QAction* mnuVer;
};

// Builds the whole menu bar in its design-time state.
MainMenu buildMainMenu(QMenuBar* bar);

// Enables or disables a submenu as one item of its parent menu.
void setMenuEnabled(QMenu* menu, bool enabled);

}  // namespace quiz
