// SPDX-License-Identifier: GPL-3.0-or-later
// 設定 › 入力のゆれを許す on the real main window: off by default, with the hint line under the
// correct answer when slips were all that was wrong; on, slips are right; the choice is kept
// for the next start. And the further capital forms of table 首都の別表記.

#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

#include "app/stored_choices.h"
#include "quiz/quiz_panel.h"
#include "rules/grade_log.h"
#include "rules/quiz_state.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/recorders.h"
#include "support/test_world.h"

using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::TestWorld;

class TestSlipsOfTyping : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    std::unique_ptr<MainWindowDriver> d;
    QList<bool> hintShown;  // per 間違い box: the hint line was visible while it was open

    app::frmWorldMain* w() const { return d->w.get(); }
    void startWindow() {
        d = std::make_unique<MainWindowDriver>(*world);
        d->seams->onMessage = [this](const ui::MessageRequest& r) {
            if (r.title == QStringLiteral("間違い"))
                hintShown
                    << testing_world::slipHintLabel(mainControls(w())->picAnswer)->isVisible();
        };
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        rules::resetState();
        app::saveForgiveSlips(false);
        world = std::make_unique<TestWorld>();
        world->writeFlags();
        world->setRegion(0, {{"日本国", "日本", "東京", "とうきょう"},
                             {"カナダ国", "カナダ", "オタワ", "おたわ"},
                             {"ロシア連邦", "ロシア", "モスクワ", "もすくわ"}});
        hintShown.clear();
    }
    void cleanup() {
        d.reset();
        world.reset();
    }

    void offTheHintLineTellsASlipFromAMistake() {
        startWindow();
        QVERIFY(!w()->menu.mnuYure->isChecked());
        d->startTry(3, 0);                      // カナダ, ロシア, then 日本
        d->answer(QStringLiteral("カナダ "));   // a trailing space
        d->answer(QStringLiteral("ﾛｼｱ"));       // half-width
        d->answer(QStringLiteral("ニッポン"));  // plainly wrong
        QCOMPARE(w()->tryModel.mistakeCount(), 3);
        QCOMPARE(hintShown, (QList<bool>{true, true, false}));
        QVERIFY(!testing_world::slipHintLabel(mainControls(w())->picAnswer)->isVisible());
        // The grade record keeps the expected names, and no word of the hint.
        const QString log = rules::loadGradeLog(rules::gradeLogPath(world->path()));
        QVERIFY2(log.contains(QStringLiteral("カナダ\n\nロシア\n\n日本")), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("空白")) && !log.contains(QStringLiteral("ゆれ")));
    }

    void onSlipsAreRightAndTheChoiceIsKept() {
        startWindow();
        w()->menu.mnuYure->trigger();
        QVERIFY(w()->menu.mnuYure->isChecked());
        QVERIFY(app::storedForgiveSlips());
        d->startTry(3, 0);
        d->answer(QStringLiteral("　カナダ"));
        d->answer(QStringLiteral("ﾛｼｱ"));
        d->answer(QStringLiteral("ニッポン"));
        QCOMPARE(w()->tryModel.mistakeCount(), 1);
        QCOMPARE(hintShown, QList<bool>{false});

        d.reset();
        rules::resetState();
        startWindow();  // the next start
        QVERIFY(w()->menu.mnuYure->isChecked());
        w()->menu.mnuYure->trigger();
        QVERIFY(!app::storedForgiveSlips());
    }

    // A further form of a capital is right with the choice off; 首都 is still what is shown
    // and recorded after a mistake.
    void furtherCapitalFormsAreAccepted() {
        world->execute(
            {QStringLiteral("CREATE TABLE 首都の別表記 (地域 TEXT, ID INTEGER, 首都 TEXT)"),
             QStringLiteral("INSERT INTO 首都の別表記 VALUES ('アジア', 2, 'オタワ市')"),
             QStringLiteral("INSERT INTO 首都の別表記 VALUES ('中東', 3, 'モスクワ市')")});
        startWindow();
        d->startTry(0, 0);  // オタワ, モスクワ, 東京
        d->answer(QStringLiteral("オタワ市"));
        d->answer(QStringLiteral("モスクワ市"));  // another region's form
        QCOMPARE(w()->tryModel.mistakeCount(), 1);
        QCOMPARE(w()->tryModel.mistakes().at(0), QStringLiteral("ロシア\tモスクワ"));
    }
};

QTEST_MAIN(TestSlipsOfTyping)
#include "test_slips_of_typing.moc"
