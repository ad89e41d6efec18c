// SPDX-License-Identifier: GPL-3.0-or-later
// あそびかた on the real main window: opened by ヘルプ › あそびかた and Shift+F1 from the answer
// box, closed by 閉じる and the close box (Escape is tried in the black-box test); the regions'
// counts and first countries come from the world's database; 次から表示しない decides whether it
// opens at start; its pictures are there at 1× and 2×.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QtTest>

#include "app/how_to_play_window.h"
#include "app/stored_choices.h"
#include "quiz/quiz_panel.h"
#include "rules/quiz_state.h"
#include "support/find_control.h"
#include "support/main_window_driver.h"
#include "support/test_world.h"
#include "ui/pictures.h"

using testing_world::control;
using testing_world::MainWindowDriver;
using testing_world::TestWorld;

class TestHowToPlay : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    std::unique_ptr<MainWindowDriver> d;

    app::frmWorldMain* w() const { return d->w.get(); }
    app::HowToPlayWindow* window() const {
        return w()->findChild<app::HowToPlayWindow*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QTextBrowser* pageBox() const { return control<QTextBrowser>(window(), "txtPage"); }
    QCheckBox* hideBox() const { return control<QCheckBox>(window(), "chkHide"); }
    QPushButton* closeButton() const { return control<QPushButton>(window(), "cmdClose"); }
    QString page() const { return pageBox()->toPlainText(); }
    // Forgets any stored choice of 次から表示しない: a learner's first start.
    static void forgetChoice() {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Terravia"),
                        QStringLiteral("Terravia"));
        store.remove(QStringLiteral("Startup/hideHowToPlay"));
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        rules::resetState();
        forgetChoice();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
    }
    void cleanup() {
        d.reset();
        world.reset();
    }

    // Escape is tried with real keys in the black-box test: offscreen, the main window keeps
    // Qt's activation, and its own Escape would take the key.
    void shiftF1InTheAnswerBoxOpensIt() {
        d = std::make_unique<MainWindowDriver>(*world);
        d->startTry(3, 0);
        QTest::keyClick(d->panel()->Text1, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(window() && window()->isVisible());
        QCOMPARE(window()->windowTitle(), QStringLiteral("あそびかた"));
        QVERIFY(!window()->isModal());
        QCOMPARE(window()->focusWidget(), closeButton());
        closeButton()->click();
        QVERIFY(!window()->isVisible());
        w()->menu.mnuHowToPlay->trigger();
        QVERIFY(window()->isVisible());
        window()->reject();  // the close box
        QVERIFY(!window()->isVisible());
        QCOMPARE(w()->windowTitle(), QStringLiteral("アジア  国名当て問題"));  // the try goes on
    }

    // The table follows the database: counts and first names of each region table, and a
    // table that cannot be read is named instead of a count.
    void theRegionTableIsReadFromTheDatabase() {
        world->setRegion(6, TestWorld::numberedCountries(QStringLiteral("ソ連"), 5));
        world->dropTable(QStringLiteral("中東"));
        d = std::make_unique<MainWindowDriver>(*world);
        w()->menu.mnuHowToPlay->trigger();
        const QString text = page();
        QVERIFY2(text.contains(QStringLiteral("旧ソ連の国々")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("5 か国")));  // NIS
        QVERIFY(text.contains(QStringLiteral("4 か国")));  // アジア
        QVERIFY(text.contains(QStringLiteral("2 か国")));  // 大洋州
        QVERIFY(text.contains(QStringLiteral("ソ連1、ソ連2、ソ連3")));
        QVERIFY(!text.contains(QStringLiteral("ソ連4")));
        QVERIFY(text.contains(QStringLiteral("—")));
        QVERIFY(text.contains(QStringLiteral("中東")));
        QVERIFY2(text.contains(QStringLiteral("を読めません")), qPrintable(text));
    }

    // First start: opens ticked. Unticked, it opens at every start; ticked, never by itself.
    void theTickBoxDecidesTheNextStart() {
        d = std::make_unique<MainWindowDriver>(*world);
        QVERIFY(!app::storedHideHowToPlay().has_value());
        app::howToPlayWindow(w())->openAtStart();
        QVERIFY(window()->isVisible());
        QVERIFY(hideBox()->isChecked());
        hideBox()->setChecked(false);
        closeButton()->click();
        QCOMPARE(app::storedHideHowToPlay(), std::optional<bool>(false));

        d.reset();
        rules::resetState();
        d = std::make_unique<MainWindowDriver>(*world);
        app::howToPlayWindow(w())->openAtStart();
        QVERIFY(window()->isVisible());
        QVERIFY(!hideBox()->isChecked());
        hideBox()->setChecked(true);
        window()->reject();
        QCOMPARE(app::storedHideHowToPlay(), std::optional<bool>(true));

        d.reset();
        rules::resetState();
        d = std::make_unique<MainWindowDriver>(*world);
        app::howToPlayWindow(w())->openAtStart();
        QVERIFY(!window()->isVisible());
    }

    // Every picture the page shows is stored with the program, its 2× picture twice its size.
    void itsPicturesAreThere() {
        d = std::make_unique<MainWindowDriver>(*world);
        w()->menu.mnuHowToPlay->trigger();
        const QString html = pageBox()->toHtml();
        static const QRegularExpression source(QStringLiteral("src=\"(:/[^\"]+\\.png)\""));
        int pictures = 0;
        for (const QRegularExpressionMatch& m : source.globalMatch(html)) {
            const QString resource = m.captured(1);
            const QImage one(resource);
            const QImage two(ui::twiceSizeName(resource));
            QVERIFY2(!one.isNull(), qPrintable(resource));
            QVERIFY2(two.size() == 2 * one.size(), qPrintable(resource));
            ++pictures;
        }
        QCOMPARE(pictures, 7);
    }
};

QTEST_MAIN(TestHowToPlay)
#include "test_how_to_play.moc"
