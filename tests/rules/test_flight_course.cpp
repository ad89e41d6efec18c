// SPDX-License-Identifier: GPL-3.0-or-later
// The plane's flight: facing, course, the steps of Timer1 with their 16-bit and single-precision
// arithmetic, the overflow error and the marker's blink.

#include <QtTest>
#include <functional>
#include <vector>

#include "core/runtime_error.h"
#include "rules/flight_course.h"

using rules::FlightCourse;
using rules::FlightStep;
using rules::PlanePicture;

namespace {

// Flies a whole course from offset 0 the way Timer1 does, until the step that arrives.
std::vector<FlightStep> fly(const FlightCourse& course) {
    // The course keeps no progress of its own: the offset each step returns is handed to the next.
    // The arriving step is included, so the size of the result is the number of ticks.
    std::vector<FlightStep> steps;
    qint16 offset = 0;
    // The limit stops a course that never arrives; its last step then has arrived false, which the
    // callers check. The longest flight tested takes 1528 ticks.
    for (int tick = 0; tick < 5000; ++tick) {
        steps.push_back(course.step(offset));
        offset = steps.back().flightOffset;
        if (steps.back().arrived) break;
    }
    return steps;
}

}  // namespace

class TestFlightCourse : public QObject {
    Q_OBJECT

  private slots:
    void roundsHalvesToEvenWithin16Bits_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");  // -1000000: overflow
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-3.5") << -3.5 << -4;
        QTest::newRow("2.6") << 2.6 << 3;
        // The range applies to the rounded value: -32768.5 lies below the 16-bit range, but its
        // even neighbour -32768 is inside. In the same way 32767.5 is refused because it rounds to
        // 32768.
        QTest::newRow("-32768.5 is -32768") << -32768.5 << -32768;
        QTest::newRow("32766.5 is 32766") << 32766.5 << 32766;
        QTest::newRow("32767.5 is 32768") << 32767.5 << -1000000;
        QTest::newRow("-32769") << -32769.0 << -1000000;
        QTest::newRow("NaN") << std::nan("") << -1000000;
    }
    void roundsHalvesToEvenWithin16Bits() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        // -1000000 lies outside 16 bits, so it can stand for the overflow without being mistaken
        // for a result.
        if (rounded != -1000000) {
            QCOMPARE(int(rules::roundToInt16(value, QStringLiteral("値"))), rounded);
            return;
        }
        // The error must carry the overflow number and the name passed as second argument, which
        // tells what did not fit.
        try {
            rules::roundToInt16(value, QStringLiteral("値"));
            QFAIL("no overflow error");
        } catch (const core::RuntimeError& e) {
            QCOMPARE(e.number(), int(core::kErrOverflow));
            QVERIFY(e.description().contains(QStringLiteral("値")));
        }
    }

    void facingDependsOnThe470TwipsThreshold_data() {
        QTest::addColumn<double>("prevLeft");
        QTest::addColumn<int>("destLeft");
        QTest::addColumn<bool>("facesLeft");
        QTest::newRow("1000 east") << 1000.0 << 2000 << false;
        // The plane faces left when its Left is greater than destLeft - 470. Here 1000 is greater
        // than 730, so it faces left although it flies east.
        QTest::newRow("200 east faces left") << 1000.0 << 1200 << true;
        // 2000 - 470 is 1530, equal to the plane's Left, and equal is not greater: the plane faces
        // right.
        QTest::newRow("exactly 470 east") << 1530.0 << 2000 << false;
        QTest::newRow("469 east") << 1531.0 << 2000 << true;
        // The Left is compared with its fraction: 1530.5 is greater than 1530. Rounded to even
        // first, it would be 1530 and the plane would face right.
        QTest::newRow("469.5 east") << 1530.5 << 2000 << true;
        QTest::newRow("west") << 3000.0 << 1000 << true;
    }
    // The three pictures go together: the plane and its fire picture share the facing, and the
    // other plane is the one facing the opposite way.
    void facingDependsOnThe470TwipsThreshold() {
        QFETCH(double, prevLeft);
        QFETCH(int, destLeft);
        QFETCH(bool, facesLeft);
        const rules::PlaneChoice choice = rules::planeImage(prevLeft, qint16(destLeft));
        QCOMPARE(choice.facesLeft, facesLeft);
        if (facesLeft) {
            QVERIFY(choice.planeImg == PlanePicture::imgPlaneL);
            QVERIFY(choice.firePlaneImg == PlanePicture::imgFPL);
            QVERIFY(choice.otherPlaneImg == PlanePicture::imgPlane);
        } else {
            QVERIFY(choice.planeImg == PlanePicture::imgPlane);
            QVERIFY(choice.firePlaneImg == PlanePicture::imgFirePlane);
            QVERIFY(choice.otherPlaneImg == PlanePicture::imgPlaneL);
        }
    }

    // Indexes 0, 1 and 6 give their own panel, while -1 and 7, just outside 0 to 6, fall back to
    // panel 0.
    void planesOfAnUnknownRegionComeFromTheFirstPanel() {
        const std::vector<std::pair<int, int>> cases = {{-1, 0}, {0, 0}, {1, 1}, {6, 6}, {7, 0}};
        for (const auto& [regionIndex, panel] : cases)
            QCOMPARE(rules::planePanel(regionIndex), panel);
    }

    // The slope is dy / dx, with dy measured to a point 230 above the destination's Top. Both keep
    // their sign, and a zero in either is replaced by 1, which also avoids a division by zero.
    void courseAimsAbove() {
        QFETCH(double, planeLeft);
        QFETCH(double, planeTop);
        QFETCH(int, destLeft);
        QFETCH(int, destTop);
        QFETCH(int, startLeft);
        QFETCH(int, startTop);
        QFETCH(float, slope);
        const FlightCourse course =
            rules::planeCourse(planeLeft, planeTop, qint16(destLeft), qint16(destTop));
        QCOMPARE(int(course.startLeft), startLeft);
        QCOMPARE(int(course.startTop), startTop);
        QCOMPARE(int(course.destLeft), destLeft);
        // Exact comparison: QCOMPARE on floats would be fuzzy.
        QVERIFY2(course.flightSlope == slope,
                 qPrintable(QString::number(double(course.flightSlope), 'g', 12)));
    }
    void courseAimsAbove_data() {
        QTest::addColumn<double>("planeLeft");
        QTest::addColumn<double>("planeTop");
        QTest::addColumn<int>("destLeft");
        QTest::addColumn<int>("destTop");
        QTest::addColumn<int>("startLeft");
        QTest::addColumn<int>("startTop");
        QTest::addColumn<float>("slope");
        // dy is 2000 - 230 - 2000 = -230 and dx is 1000, so the slope is -0.23: a marker at the
        // same height still makes the plane climb.
        QTest::newRow("1000 east, same Top: dy -230")
            << 1000.0 << 2000.0 << 2000 << 2000 << 1000 << 2000 << -0.23f;
        // dy is 1730 - 230 - 500 = 1000 and dx is -2000. The negative slope here means flying
        // down, because the offsets of a westward flight are negative too.
        QTest::newRow("westward") << 3000.0 << 500.0 << 1000 << 1730 << 3000 << 500 << -0.5f;
        QTest::newRow("dy 0 counts as 1")
            << 1000.0 << 2000.0 << 2000 << 2230 << 1000 << 2000 << 0.001f;
        QTest::newRow("straight down: dx 0 counts as 1")
            << 1000.0 << 2000.0 << 1000 << 7230 << 1000 << 2000 << 5000.0f;
        // dy 768.5 -> 768, dx 1999.5 -> 2000, Left 1000.5 -> 1000, Top 1001.5 -> 1002.
        QTest::newRow("fractional start rounds halves to even")
            << 1000.5 << 1001.5 << 3000 << 2000 << 1000 << 1002 << 0.384f;
    }

    void stepsAlongACourse_data() {
        QTest::addColumn<double>("planeLeft");
        QTest::addColumn<double>("planeTop");
        QTest::addColumn<int>("destLeft");
        QTest::addColumn<int>("destTop");
        QTest::addColumn<int>("offsetBefore");
        QTest::addColumn<int>("offsetAfter");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // Slope exactly 0.125: every odd step lands on a half.
        QTest::newRow("2.5 rounds to 2") << 0.0 << 0.0 << 800 << 330 << 0 << 20 << 20 << 2;
        // The offset grows by 20 first, and the position is then worked out from the start: 60 *
        // 0.125 = 7.5, rounded to the even 8. Nothing is added to the previous position, so
        // rounding errors do not pile up.
        QTest::newRow("7.5 rounds to 8") << 0.0 << 0.0 << 800 << 330 << 40 << 60 << 60 << 8;
        QTest::newRow("12.5 rounds to 12") << 0.0 << 0.0 << 800 << 330 << 80 << 100 << 100 << 12;
        // dx is -800 and dy is 130 - 230 = -100, so the slope is again 0.125. The offset -20 gives
        // -2.5, which rounds to the even -2.
        QTest::newRow("westward -2.5 rounds to -2")
            << 800.0 << 0.0 << 0 << 130 << 0 << -20 << 780 << -2;
        QTest::newRow("westward -7.5 rounds to -8")
            << 800.0 << 0.0 << 0 << 130 << -40 << -60 << 740 << -8;
        // 20 * float(-37.325) is -746.500015 exactly, -746.5 in single precision: a product
        // formed in double precision, or halves rounded away from zero, gives -747.
        QTest::newRow("single-precision product")
            << 0.0 << 0.0 << 40 << -1263 << 0 << 20 << 20 << -746;
        QTest::newRow("-4.6 rounds to -5, not truncated")
            << 1000.0 << 2000.0 << 2000 << 2000 << 0 << 20 << 1020 << 1995;
        // The offset 500 times -0.23 is -115, so the Top is 2000 - 115 = 1885.
        QTest::newRow("half way") << 1000.0 << 2000.0 << 2000 << 2000 << 480 << 500 << 1500 << 1885;
    }
    void stepsAlongACourse() {
        QFETCH(double, planeLeft);
        QFETCH(double, planeTop);
        QFETCH(int, destLeft);
        QFETCH(int, destTop);
        QFETCH(int, offsetBefore);
        QFETCH(int, offsetAfter);
        QFETCH(int, left);
        QFETCH(int, top);
        const FlightCourse course =
            rules::planeCourse(planeLeft, planeTop, qint16(destLeft), qint16(destTop));
        const FlightStep step = course.step(qint16(offsetBefore));
        QCOMPARE(int(step.flightOffset), offsetAfter);
        QCOMPARE(int(step.left), left);
        QCOMPARE(int(step.top), top);
        QVERIFY(!step.arrived);
    }

    // Whole flights from (1000, 2000): every tick flies 20 twips towards the destination until
    // the Left lies within 10 twips of it; the arriving tick leaves the plane where it is.
    void flightsEndInTheArrivalWindow_data() {
        QTest::addColumn<int>("destLeft");
        QTest::addColumn<int>("destTop");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("endLeft");
        QTest::addColumn<int>("endTop");
        // Fifty steps of 20 reach 2000 exactly. The next tick finds the plane inside the window
        // and only reports the arrival, hence 51.
        QTest::newRow("1000 east: 50 steps, the 51st ends it")
            << 2000 << 2000 << 51 << 2000 << 1770;
        // The aim is 1370 - 230 = 1140. The slope is -860 / -500 = 1.72, and after 25 steps the
        // offset -500 gives a Top of 2000 - 860 = 1140.
        QTest::newRow("500 west, aiming 230 above") << 500 << 1370 << 26 << 500 << 1140;
        // Slope 15.33: the one step up overshoots the aim, as the course demands.
        QTest::newRow("15 west: two ticks") << 985 << 2000 << 2 << 980 << 1693;
        // 11 twips lie just outside the window, so one step is flown. It passes the marker by 9,
        // and the slope -230 / 11 times 20 lifts the plane by 418, to 1582.
        QTest::newRow("11 east: two ticks") << 1011 << 2000 << 2 << 1020 << 1582;
    }
    void flightsEndInTheArrivalWindow() {
        QFETCH(int, destLeft);
        QFETCH(int, destTop);
        QFETCH(int, ticks);
        QFETCH(int, endLeft);
        QFETCH(int, endTop);
        const FlightCourse course =
            rules::planeCourse(1000, 2000, qint16(destLeft), qint16(destTop));
        const std::vector<FlightStep> steps = fly(course);
        QCOMPARE(int(steps.size()), ticks);
        // The sign follows from the side the destination lies on; every row puts it more than 10
        // twips away from 1000, so the flight goes sideways.
        const int direction = destLeft > 1000 ? 20 : -20;
        int previousLeft = 1000, previousTop = 2000;
        // The loop leaves out the last tick, which arrives. The position kept from the tick before
        // is what that last one must repeat.
        for (int k = 0; k + 1 < ticks; ++k) {
            QVERIFY(!steps[k].arrived);
            QCOMPARE(int(steps[k].flightOffset), direction * (k + 1));
            QCOMPARE(int(steps[k].left), 1000 + direction * (k + 1));
            previousLeft = steps[k].left;
            previousTop = steps[k].top;
        }
        const FlightStep& last = steps.back();
        QVERIFY(last.arrived);
        QCOMPARE(int(last.left), previousLeft);
        QCOMPARE(int(last.top), previousTop);
        QCOMPARE(int(last.left), endLeft);
        QCOMPARE(int(last.top), endTop);
    }

    // A plane that stands within 10 twips of the destination's Left has no way to go sideways:
    // it flies up or down instead, 20 twips a tick, its Left drawn along by the course, until
    // its Top is within 10 twips of the point 230 above the marker.
    void aPlaneAboveOrBelowFliesAlongTop_data() {
        QTest::addColumn<int>("destLeft");
        QTest::addColumn<int>("destTop");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("endLeft");
        QTest::addColumn<int>("endTop");
        // Aim 29770: 1388 steps leave the Top 10 short, inside the window.
        QTest::newRow("10 east, far below") << 1010 << 30000 << 1389 << 1010 << 29760;
        // The aim is -20000 - 230 = -20230. After 1111 steps the Top is 2000 - 22220 = -20220,
        // exactly 10 away, which still counts as arrived.
        QTest::newRow("10 west, far above") << 990 << -20000 << 1112 << 990 << -20220;
        // The aim is 32767 - 230 = 32537. 1527 steps end at 32540, 3 twips past it and still
        // within 16 bits.
        QTest::newRow("straight down") << 1000 << 32767 << 1528 << 1000 << 32540;
        // The aim is 1530 - 230 = 1300, reached exactly after 700 / 20 = 35 steps; the 36th tick
        // reports it.
        QTest::newRow("5 west, 700 up") << 995 << 1530 << 36 << 995 << 1300;
        // The aim 2005 is 5 below the plane and the Left is 5 off, so the first tick arrives. The
        // plane stays at 1000 and is not moved onto the destination.
        QTest::newRow("already there: no move") << 1005 << 2235 << 1 << 1000 << 2000;
    }
    void aPlaneAboveOrBelowFliesAlongTop() {
        QFETCH(int, destLeft);
        QFETCH(int, destTop);
        QFETCH(int, ticks);
        QFETCH(int, endLeft);
        QFETCH(int, endTop);
        const FlightCourse course =
            rules::planeCourse(1000, 2000, qint16(destLeft), qint16(destTop));
        const std::vector<FlightStep> steps = fly(course);
        QCOMPARE(int(steps.size()), ticks);
        // The direction depends on the aim 230 above the marker and not on the marker: a destTop
        // of 2100 would mean flying up.
        const int direction = destTop - 230 > 2000 ? 20 : -20;
        for (int k = 0; k + 1 < ticks; ++k) {
            QVERIFY(!steps[k].arrived);
            QCOMPARE(int(steps[k].top), 2000 + direction * (k + 1));
            // The Left may shift towards the destination but never by more than the distance
            // between the two at the start.
            QVERIFY(qAbs(steps[k].left - 1000) <= qAbs(destLeft - 1000));
        }
        const FlightStep& last = steps.back();
        QVERIFY(last.arrived);
        QCOMPARE(QPoint(last.left, last.top), QPoint(endLeft, endTop));
        QVERIFY(qAbs(last.top - (destTop - 230)) <= 10);
        QVERIFY(qAbs(last.left - destLeft) <= 10);
    }

    void overflowIsARuntimeError() {
        using rules::planeCourse;
        // Each case keeps the other values in range, so only the named one overflows. In the
        // "tick" cases the course itself must succeed and step must raise the error: from 32730
        // the offset 40 gives a Left of 32770.
        const std::vector<std::pair<const char*, std::function<void()>>> cases = {
            {"course: dy -33998", [] { planeCourse(1000, 1000, 0, -32768); }},
            {"course: dx 32867", [] { planeCourse(-100, 0, 32767, 500); }},
            {"course: start Left 40000", [] { planeCourse(40000, 0, 32767, 500); }},
            {"course: start Top 32767.5", [] { planeCourse(0, 32767.5, 0, 32767); }},
            {"facing: destLeft - 470", [] { rules::planeImage(0, -32768); }},
            // dx 11, dy 20000: the first step of 20 twips drops the plane 36364 twips.
            {"tick: vertical overshoot", [] { planeCourse(0, 0, 11, 20230).step(0); }},
            {"tick: Left 32770", [] { planeCourse(32730, 0, 32767, 0).step(20); }},
            {"tick: destLeft - 10", [] { planeCourse(0, 0, -32768, 0).step(0); }},
        };
        // The flag is checked after the try block, so a case that raises nothing is reported by
        // its name.
        for (const auto& [name, run] : cases) {
            bool raised = false;
            try {
                run();
            } catch (const core::RuntimeError& e) {
                raised = true;
                QCOMPARE(e.number(), int(core::kErrOverflow));
                QVERIFY2(e.description().startsWith(QStringLiteral("オーバーフローしました。")),
                         name);
            }
            QVERIFY2(raised, name);
        }
        // The step before the edge is still fine.
        QCOMPARE(int(planeCourse(32730, 0, 32767, 0).step(0).left), 32750);
    }

    void markerBlinksWhileThereIsOne() {
        rules::MarkerBlink blink{true, true};  // map has shown the marker
        std::vector<bool> seen;
        for (int k = 0; k < 3; ++k) {
            blink.tick();
            seen.push_back(blink.visible);
        }
        // The extra parentheses keep the commas of the braced list from being read as separate
        // arguments of the macro.
        QCOMPARE(seen, (std::vector<bool>{false, true, false}));
        // A default blink has no marker to show, so a tick must not make one appear.
        rules::MarkerBlink none;
        none.tick();
        QVERIFY(!none.visible);
    }
};

QTEST_APPLESS_MAIN(TestFlightCourse)
#include "test_flight_course.moc"
