// SPDX-License-Identifier: GPL-3.0-or-later
// 位置当て問題 played in the main window on the test world with clicks and keys on the map:
// sea and land of no quiz country ask again, a wrong click shows both names while the plane
// flies, a right one blinks the marker, the keyboard's cross-hair answers, the mistakes reach
// the grade log and the mistakes-only retry, and a broken index picture refuses the type only.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/frm_world_main.h"
#include "map/pointing_pad.h"
#include "quiz/quiz_panel.h"
#include "rules/grade_log.h"
#include "rules/quiz_state.h"
#include "rules/try_model.h"
#include "support/find_control.h"
#include "support/main_window_driver.h"
#include "support/map_fixture.h"
#include "support/recorders.h"
#include "support/test_world.h"
#include "ui/shape.h"

using testing_world::control;

namespace {

constexpr int kPointing = 4;
constexpr int kEurope = 3;  // アルバニア, チェコ, スロバキア; 順次 asks チェコ first

}  // namespace

class TestPointQuiz : public QObject {
    Q_OBJECT

    std::unique_ptr<testing_world::TestWorld> world;
    std::unique_ptr<testing_world::MainWindowDriver> d;

    app::frmWorldMain* w() const { return d->w.get(); }
    map::PointingPad* pad() const { return control<map::PointingPad>(w(), "pointingPad"); }
    QString question() const { return control<QLabel>(w(), "lblWhere")->text(); }
    QString notice() const { return control<QLabel>(w(), "lblPointNotice")->text(); }
    QString remaining() const { return control<QLineEdit>(w(), "txtKaisuu")->text(); }

    // Where the marker of a country (number − 1) of ヨーロッパ stands on the pad.
    QPoint onMap(int index) const {
        return control<QLabel>(w(), "PicEurop")->geometry().topLeft() +
               testing_world::markerCentrePixel(index);
    }
    void click(QPoint at) { QTest::mouseClick(pad(), Qt::LeftButton, {}, at); }

  private slots:
    void init() {
        rules::resetState();
        world = std::make_unique<testing_world::TestWorld>();
        world->writeFlags();
        d = std::make_unique<testing_world::MainWindowDriver>(*world);
    }
    void cleanup() {
        d.reset();
        world.reset();
    }

    void aTryOfClicksWithItsMistakesAndRetry() {
        d->startTry(kPointing, kEurope);
        QCOMPARE(w()->windowTitle(), QStringLiteral("ヨーロッパ  位置当て問題"));
        QCOMPARE(question(), QStringLiteral("「チェコ」はどこ？"));
        QVERIFY(pad()->isVisible() && pad()->hasFocus());
        QVERIFY(!control<QLineEdit>(w(), "Text1")->isVisible() &&
                !control<QPushButton>(w(), "cmdOK")->isVisible());
        // Nothing points at the question.
        QVERIFY(!control<ui::Shape>(w(), "ShaEurop(1)")->isVisible());
        QVERIFY(!control<QTimer>(w(), "Timer1")->isActive());

        // Sea, and land the table has no country for: asked again, nothing counted.
        click(onMap(0) + QPoint(0, -25));
        QCOMPARE(notice(), QStringLiteral("そこは海です"));
        click(onMap(10));
        QCOMPARE(notice(), QStringLiteral("そこは出題国ではありません"));
        QCOMPARE(remaining(), QStringLiteral("3"));
        QVERIFY(!control<QLineEdit>(w(), "txtMatigai")->isVisible());

        // Wrong: both names in the box, while the plane flies to チェコ's marker.
        bool flying = false;
        QString said;
        d->seams->onMessage = [&](const ui::MessageRequest& r) {
            QCOMPARE(r.title, QStringLiteral("間違い"));
            said = control<QLabel>(w(), "lblAnswer")->text();
            flying = control<QTimer>(w(), "Timer1")->isActive() &&
                     control<ui::Shape>(w(), "ShaEurop(1)")->isVisible();
        };
        click(onMap(0));
        QCOMPARE(said, QStringLiteral("そこはアルバニアです。チェコはここです。"));
        QVERIFY(flying);
        QVERIFY(!control<QTimer>(w(), "Timer1")->isActive());
        QCOMPARE(notice(), QString());
        QCOMPARE(remaining(), QStringLiteral("2"));
        QCOMPARE(question(), QStringLiteral("「スロバキア」はどこ？"));

        // Right: the cue, and the country's marker blinks while the next question waits.
        d->seams->sounds.clear();
        click(onMap(2));
        QVERIFY(d->seams->soundsOf(QStringLiteral("good2.WAV")).contains(QStringLiteral("play")));
        QVERIFY(control<ui::Shape>(w(), "ShaEurop(2)")->isVisible());
        QVERIFY(control<QTimer>(w(), "Timer2")->isActive());
        QCOMPARE(question(), QStringLiteral("「アルバニア」はどこ？"));

        // The keyboard way: the arrows move the cross-hair from the middle of the map by 8
        // pixels, with Shift by 1, and Enter clicks where it stands.
        const QPoint goal = onMap(0);
        QPoint at = pad()->crossHair().toPoint();
        while (at != goal) {
            const QPoint left = goal - at;
            const auto key = left.x() ? (left.x() > 0 ? Qt::Key_Right : Qt::Key_Left)
                                      : (left.y() > 0 ? Qt::Key_Down : Qt::Key_Up);
            const int along = std::abs(left.x() ? left.x() : left.y());
            QTest::keyClick(pad(), key, along >= 8 ? Qt::NoModifier : Qt::ShiftModifier);
            const QPoint moved = pad()->crossHair().toPoint();
            QCOMPARE(std::abs((moved - at).manhattanLength()), along >= 8 ? 8 : 1);
            at = moved;
        }
        QVERIFY(pad()->crossHairShown());
        QTest::keyClick(pad(), Qt::Key_Return);
        QCOMPARE(remaining(), QStringLiteral("終"));

        // The mistake is kept as a country-name mistake of チェコ.
        const QString log = rules::loadGradeLog(rules::gradeLogPath(world->path()));
        QVERIFY2(log.contains(QStringLiteral("ヨーロッパ  位置当て問題")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("\nチェコ\n")), qPrintable(log));
        QCOMPARE(control<QLineEdit>(w(), "txtMatigai")->text(), QStringLiteral("1"));

        // The mistakes-only retry asks チェコ again, answered on the map.
        control<QToolButton>(w(), "imgRetry2")->click();
        QCOMPARE(w()->windowTitle(), QStringLiteral("ヨーロッパ  位置当て問題リトライ"));
        QCOMPARE(question(), QStringLiteral("「チェコ」はどこ？"));
        QVERIFY(!control<QPushButton>(w(), "cmdreTryOk")->isVisible());
        click(onMap(1));
        QCOMPARE(remaining(), QStringLiteral("終"));
        QVERIFY(!control<QLineEdit>(w(), "txtMatigai")->isVisible());
    }

    void aBrokenIndexPictureRefusesOnlyThisType() {
        world->removeFile(QStringLiteral("europ_index.png"));
        d->startTry(kPointing, kEurope);
        QVERIFY2(d->seams->messageTexts().join('\n').contains(QStringLiteral("europ_index.png")),
                 qPrintable(d->seams->messageTexts().join('\n')));
        QVERIFY(control<QWidget>(w(), "Frame1")->isVisible());
        QVERIFY(!pad()->isVisible());
        d->startTry(3, kEurope);  // 国名当て問題 goes on
        QCOMPARE(w()->windowTitle(), QStringLiteral("ヨーロッパ  国名当て問題"));
    }
};

QTEST_MAIN(TestPointQuiz)
#include "test_point_quiz.moc"
