// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/main_menu.h"

#include <QMenuBar>

namespace quiz {
namespace {

// Creates a submenu without putting it anywhere: it shows up only once the caller passes it to
// addMenu(), and that call fixes its place among the neighbouring entries. The name goes on the
// menu and on its menuAction() alike, so a lookup by object name finds either one, as QMenu or as
// QAction.
QMenu* menu(QWidget* parent, const char* name, const QString& caption) {
    auto* m = new QMenu(caption, parent);
    m->setObjectName(QString::fromUtf8(name));
    m->menuAction()->setObjectName(QString::fromUtf8(name));
    return m;
}

// Unlike menu(), this appends the entry to its parent at once, so the order of the calls is the
// order on screen. The parent menu owns the action. An empty shortcut leaves the action without
// one.
QAction* item(QMenu* parent, const char* name, const QString& caption,
              const QKeySequence& shortcut = QKeySequence()) {
    QAction* a = parent->addAction(caption);
    a->setObjectName(QString::fromUtf8(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

// A group of check-mark items of which exactly one is checked. No QActionGroup: an exclusive
// group draws radio bullets, and these are check marks; the options menu keeps one checked.
void checkGroup(std::initializer_list<QAction*> items, QAction* checked) {
    for (QAction* a : items) a->setCheckable(true);
    // Only the check mark is set here, not the option behind it. For the name, order, bark and
    // speed groups connectOptionsMenu() later runs the choice of the item it finds checked, so the
    // item passed here also decides the option a run starts with.
    checked->setChecked(true);
}

}  // namespace

MainMenu buildMainMenu(QMenuBar* bar) {
    // The braces set every pointer to null until its item is built. The struct owns nothing: the
    // menus and actions belong to the bar's object tree, so copies of it are valid only as long as
    // the bar lives.
    MainMenu m{};

    m.mnuFile = menu(bar, "mnuFile", QStringLiteral("ファイル"));
    m.mnuSeiseki =
        item(m.mnuFile, "mnuSeiseki", QStringLiteral("成績表示"), QKeySequence(Qt::Key_F1));
    m.mnuProgress = item(m.mnuFile, "mnuProgress", QStringLiteral("成績の推移"));
    // A separator is itself a QAction, which is why it can be kept in a field and given a name.
    m.mnuline = m.mnuFile->addSeparator();
    m.mnuline->setObjectName(QStringLiteral("mnuline"));
    m.mnuQuit =
        item(m.mnuFile, "mnuQuit", QStringLiteral("終了"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    bar->addMenu(m.mnuFile);

    // An action placed directly on the bar opens no menu: choosing it triggers the command at
    // once.
    m.mnuMode = bar->addAction(QStringLiteral("モード選択"));
    m.mnuMode->setObjectName(QStringLiteral("mnuMode"));

    m.mnuAction = menu(bar, "mnuAction", QStringLiteral("アクション"));
    m.mnuHenkou =
        item(m.mnuAction, "mnuHenkou", QStringLiteral("地域変更"), QKeySequence(Qt::Key_F2));
    m.mnuRetry =
        item(m.mnuAction, "mnuRetry", QStringLiteral("リトライ"), QKeySequence(Qt::Key_F3));
    m.mnuRetryOnly = item(m.mnuAction, "mnuRetryOnly", QStringLiteral("ミスしたとこだけリトライ"),
                          QKeySequence(Qt::Key_F4));
    bar->addMenu(m.mnuAction);
    // menuAction() is the menu's title on the bar. Hiding it takes the title away, while the three
    // items still exist and QuizFlow can connect to them.
    m.mnuAction->menuAction()->setVisible(false);
    m.mnuAction->menuAction()->setEnabled(false);

    m.mnuSettei = menu(bar, "mnuSettei", QStringLiteral("設定"));
    m.mnuKunimei = menu(m.mnuSettei, "mnuKunimei", QStringLiteral("国名表記方法"));
    m.mnuKantan = item(m.mnuKunimei, "mnuKantan", QStringLiteral("簡単表記"));
    m.mnuSyousai = item(m.mnuKunimei, "mnuSyousai", QStringLiteral("詳細表記"));
    checkGroup({m.mnuKantan, m.mnuSyousai}, m.mnuKantan);
    m.mnuSettei->addMenu(m.mnuKunimei);

    m.mnuHouhou = menu(m.mnuSettei, "mnuHouhou", QStringLiteral("出題方法"));
    m.mnuJunji = item(m.mnuHouhou, "mnuJunji", QStringLiteral("順次"));
    m.mnuRandam = item(m.mnuHouhou, "mnuRandam", QStringLiteral("ランダム"));
    // Checking ランダム here makes randomOrder start as true.
    checkGroup({m.mnuJunji, m.mnuRandam}, m.mnuRandam);
    m.mnuSettei->addMenu(m.mnuHouhou);

    m.mnubom = menu(m.mnuSettei, "mnubom", QStringLiteral("愛犬ziの声"));
    m.mnubomari =
        item(m.mnubom, "mnubomari", QStringLiteral("有り"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m.mnubomnasi =
        item(m.mnubom, "mnubomnasi", QStringLiteral("無し"), QKeySequence(Qt::CTRL | Qt::Key_N));
    checkGroup({m.mnubomari, m.mnubomnasi}, m.mnubomari);
    m.mnuSettei->addMenu(m.mnubom);

    m.mnuOption = menu(m.mnuSettei, "mnuOption", QStringLiteral("飛行機の速度"));
    m.mnuFirst = item(m.mnuOption, "mnuFirst", QStringLiteral("高速"));
    m.mnuMiddle = item(m.mnuOption, "mnuMiddle", QStringLiteral("中速"));
    m.mnuSlow = item(m.mnuOption, "mnuSlow", QStringLiteral("低速"));
    // With 中速 checked, connectOptionsMenu() starts the flight timer's interval at kMiddleInterval,
    // 50.
    checkGroup({m.mnuFirst, m.mnuMiddle, m.mnuSlow}, m.mnuMiddle);
    m.mnuSettei->addMenu(m.mnuOption);

    // The shell checks the stored choice and connects the items (app/display_scale_menu.h).
    m.mnuDisplayScale = menu(m.mnuSettei, "mnuDisplayScale", QStringLiteral("表示の大きさ"));
    m.mnuScaleDesktop =
        item(m.mnuDisplayScale, "mnuScaleDesktop", QStringLiteral("デスクトップに合わせる"));
    // The order of this array decides which scale each index of mnuScale stands for, so code that
    // uses the index depends on it.
    const int percents[4] = {100, 125, 150, 200};
    for (int k = 0; k < 4; ++k) {
        // For k = 1 this gives the name mnuScale125 and the caption 125%. The byte array has to be
        // a named local, since constData() points into it and item() reads the name through that
        // pointer.
        const QByteArray name = "mnuScale" + QByteArray::number(percents[k]);
        m.mnuScale[k] =
            item(m.mnuDisplayScale, name.constData(), QStringLiteral("%1%").arg(percents[k]));
    }
    checkGroup({m.mnuScaleDesktop, m.mnuScale[0], m.mnuScale[1], m.mnuScale[2], m.mnuScale[3]},
               m.mnuScaleDesktop);
    m.mnuSettei->addMenu(m.mnuDisplayScale);
    m.mnuYure = item(m.mnuSettei, "mnuYure", QStringLiteral("入力のゆれを許す"));
    // Belongs to no group, so a click simply turns it on or off. connectOptionsMenu() follows its
    // toggled signal, which also fires when the program changes the check mark.
    m.mnuYure->setCheckable(true);
    bar->addMenu(m.mnuSettei);

    m.mnuhelpp = menu(bar, "mnuhelpp", QStringLiteral("ヘルプ"));
    // Shift+F1: F1 is 成績表示's.
    m.mnuHowToPlay = item(m.mnuhelpp, "mnuHowToPlay", QStringLiteral("あそびかた"),
                          QKeySequence(Qt::SHIFT | Qt::Key_F1));
    m.mnuVer = item(m.mnuhelpp, "mnuVer", QStringLiteral("バージョン情報"),
                    QKeySequence(Qt::CTRL | Qt::Key_V));
    bar->addMenu(m.mnuhelpp);
    return m;
}

// Works on the entry in the parent menu, so the submenu can't be opened while the items inside
// keep their own enabled state and check marks.
void setMenuEnabled(QMenu* menu, bool enabled) {
    menu->menuAction()->setEnabled(enabled);
}

}  // namespace quiz
