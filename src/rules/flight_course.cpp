// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/flight_course.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/runtime_error.h"

namespace rules {

namespace {

// Plans a flight as a fixed course and then works out each tick's position from that course, with
// every result checked against the 16-bit range. planeCourse turns the plane's position and the
// destination into start values, a slope and a choice of axis. step reads that choice and advances
// along Left itself or hands over to stepAlongTop. The course is never changed by a tick: the
// caller passes in the current offset and passes back the returned one next time.
[[noreturn]] void overflow(const QString& what, double value) {
    throw core::RuntimeError(
        core::kErrOverflow,
        QStringLiteral(
            "オーバーフローしました。%1 (%2) が整数の範囲 (-32768～32767) を超えています。")
            .arg(what)
            .arg(value, 0, 'g', 10));
}

qint16 checked(long value, const QString& what) {
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        overflow(what, double(value));
    return qint16(value);
}

// A 16-bit integer sum.
qint16 sum16(qint16 a, int b, const QString& what) {
    // Widening to long first lets 32767 + 20 reach the check as 32787 instead of wrapping.
    return checked(long(a) + b, what);
}

}  // namespace

qint16 roundToInt16(double value, const QString& what) {
    // nearbyint rounds in the default mode, to nearest with halves to even; NaN fails the test.
    const double rounded = std::nearbyint(value);
    // The test comes before the cast because converting an out-of-range double to an integer is
    // undefined. It sees the rounded value: 32767.5 becomes 32768 and raises, while -32768.5
    // becomes -32768 and passes.
    if (!(rounded >= std::numeric_limits<qint16>::min() &&
          rounded <= std::numeric_limits<qint16>::max()))
        overflow(what, value);
    return qint16(rounded);
}

int planePanel(int regionIndex) {
    return regionIndex >= 1 && regionIndex <= 6 ? regionIndex : 0;
}

PlaneChoice planeImage(double prevPlaneLeft, qint16 destLeft) {
    // With destLeft 1000 the threshold is 530: a plane at 530 faces right, one at 531 left. A
    // destLeft below -32298 raises the overflow error here.
    const qint16 threshold =
        sum16(destLeft, -kFacingThresholdTwips, QStringLiteral("向きを決める目的地の左端"));
    if (prevPlaneLeft > threshold)
        return {true, PlanePicture::imgPlaneL, PlanePicture::imgFPL, PlanePicture::imgPlane};
    return {false, PlanePicture::imgPlane, PlanePicture::imgFirePlane, PlanePicture::imgPlaneL};
}

FlightCourse planeCourse(double planeLeft, double planeTop, qint16 destLeft, qint16 destTop) {
    // Both distances are taken from the unrounded position and rounded once; the start values are
    // rounded separately below.
    qint16 dy = roundToInt16(destTop - (planeTop + kAimAboveMarkerTwips),
                             QStringLiteral("飛行コースの縦の距離"));
    if (dy == 0) dy = 1;
    qint16 dx = roundToInt16(destLeft - planeLeft, QStringLiteral("飛行コースの横の距離"));
    // A course straight up or down arrives at the first tick; 1 keeps the division defined.
    if (dx == 0) dx = 1;
    FlightCourse course;
    course.startTop = roundToInt16(planeTop, QStringLiteral("飛行機の出発位置の上端"));
    course.startLeft = roundToInt16(planeLeft, QStringLiteral("飛行機の出発位置の左端"));
    // The slope is a double-precision quotient that the quiz state keeps in single precision.
    course.flightSlope = float(double(dy) / double(dx));
    course.destLeft = destLeft;
    course.destTop = destTop;
    // In plain integers: a window edge outside 16 bits is the first tick's error, as ever.
    const int sideways = int(destLeft) - course.startLeft;
    // From Left 1000, Top 500 to destLeft 1008, destTop 1130, sideways is 8 and down is 900 - 500
    // = 400, so leftPerTop is 0.02. If down is 0 the ratio is unused, as the first tick arrives.
    if (std::abs(sideways) <= kArrivalToleranceTwips) {
        course.alongTop = true;
        const int down = int(destTop) - kAimAboveMarkerTwips - course.startTop;
        course.leftPerTop = down == 0 ? 0.0f : float(double(sideways) / double(down));
    }
    return course;
}

FlightStep FlightCourse::stepAlongTop(qint16 flightOffset) const {
    const QString topName = QStringLiteral("飛行機の上端");
    const QString windowName = QStringLiteral("到着範囲の端");
    const qint16 aimTop =
        sum16(destTop, -kAimAboveMarkerTwips, QStringLiteral("飛行機が止まる上端"));
    const qint16 currentTop = sum16(startTop, flightOffset, topName);

    FlightStep next;
    next.flightOffset = flightOffset;
    // Arrival is judged on the position before this tick, so the tick that enters the window still
    // reports a move and the next one sets arrived.
    if (currentTop < sum16(aimTop, -kArrivalToleranceTwips, windowName)) {
        next.flightOffset = sum16(flightOffset, kStepTwips, QStringLiteral("飛行距離"));
    } else if (currentTop > sum16(aimTop, kArrivalToleranceTwips, windowName)) {
        next.flightOffset = sum16(flightOffset, -kStepTwips, QStringLiteral("飛行距離"));
    } else {
        next.arrived = true;
    }

    next.top = sum16(startTop, next.flightOffset, topName);
    // Drift is taken from the whole offset, not added tick by tick, so rounding errors don't build
    // up.
    const float drift = float(next.flightOffset) * leftPerTop;
    next.left = sum16(startLeft, roundToInt16(drift, QStringLiteral("飛行機の横の移動量")),
                      QStringLiteral("飛行機の左端"));
    return next;
}

FlightStep FlightCourse::step(qint16 flightOffset) const {
    if (alongTop) return stepAlongTop(flightOffset);
    const QString leftName = QStringLiteral("飛行機の左端");
    const QString windowName = QStringLiteral("到着範囲の端");
    const qint16 currentLeft = sum16(startLeft, flightOffset, leftName);

    FlightStep next;
    next.flightOffset = flightOffset;
    // Both edges count as arrived. For destLeft 1000 the window is 990 to 1010: a plane at 980
    // moves to 1000, then arrives. The upper edge is computed only when this test fails, so its
    // overflow can't stop a plane still to the left.
    if (currentLeft < sum16(destLeft, -kArrivalToleranceTwips, windowName)) {
        next.flightOffset = sum16(flightOffset, kStepTwips, QStringLiteral("飛行距離"));
    } else if (currentLeft > sum16(destLeft, kArrivalToleranceTwips, windowName)) {
        next.flightOffset = sum16(flightOffset, -kStepTwips, QStringLiteral("飛行距離"));
    } else {
        next.arrived = true;
    }

    next.left = sum16(startLeft, next.flightOffset, leftName);
    // The product is formed in single precision before it is rounded, as the stored slope is.
    const float rise = float(next.flightOffset) * flightSlope;
    next.top = sum16(startTop, roundToInt16(rise, QStringLiteral("飛行機の縦の移動量")),
                     QStringLiteral("飛行機の上端"));
    return next;
}

}  // namespace rules
