// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of the plane's flight to the destination marker, free of widgets: which way the
// plane faces, the course from where it stands, where each tick of Timer1 puts it and when it
// has arrived, and the marker's blink on Timer2. Positions are twips inside the region panel.
//
// The quiz state keeps these values as 16-bit integers and a single-precision slope, and the
// flight reproduces that arithmetic exactly: sums are 16-bit sums, reals are rounded to the
// nearest integer with halves going to the even neighbour, and a value outside -32768..32767 is
// a run-time error (core::RuntimeError, kErrOverflow) for the caller's error guard.

#include <QString>
#include <QtGlobal>

namespace rules {

// A plane that stands less than this far west of the destination faces left, even when it then
// flies east a little: the threshold is just under the picture's width of 480.
constexpr int kFacingThresholdTwips = 470;
// The course aims the plane's top-left corner this far above the marker's top-left corner.
constexpr int kAimAboveMarkerTwips = 230;
// One tick flies this far sideways; the flight ends within the tolerance of the destination.
// A window of 2 * 10 + 1 twips is wider than a step, so the plane always lands in it.
constexpr int kStepTwips = 20;
constexpr int kArrivalToleranceTwips = 10;

// Rounds to the nearest integer (halves to even) and raises the overflow error outside 16 bits.
// `what` names the quantity in the error text, e.g. "目的地の左端".
qint16 roundToInt16(double value, const QString& what);

// The four plane pictures of a region panel, by the names of their controls.
enum class PlanePicture {
    imgPlane,      // facing right
    imgPlaneL,     // facing left
    imgFirePlane,  // burning, facing right
    imgFPL,        // burning, facing left
};

// The pictures of the coming flight: the one that flies, the burning one with the same facing
// (shown after a wrong answer) and the one with the other facing (hidden and moved along).
struct PlaneChoice {
    bool facesLeft = false;
    PlanePicture planeImg = PlanePicture::imgPlane;
    PlanePicture firePlaneImg = PlanePicture::imgFirePlane;
    PlanePicture otherPlaneImg = PlanePicture::imgPlaneL;
};

// The region panel whose plane pictures fly: regionIndex 1 to 6, anything else the first panel.
int planePanel(int regionIndex);

// PlaneImage: chooses the pictures from the Left of prevPlaneImg (where the plane stood at the
// previous destination) and destLeft.
PlaneChoice planeImage(double prevPlaneLeft, qint16 destLeft);

// The state after one tick of Timer1.
struct FlightStep {
    qint16 flightOffset = 0;  // store back into the quiz state
    qint16 left = 0;          // move planeImg here
    qint16 top = 0;
    bool arrived = false;  // stop Timer1 and show destMarker; the plane did not move
};

// The course of one flight, fixed when it starts: flightStartLeft, flightStartTop, flightSlope
// and the destination's Left, which decides the arrival.
//
// A plane that starts within the arrival window of destLeft cannot go sideways at all, and a
// walk along Left would end at once, however far above or below the marker lies. Such a
// flight goes along Top instead, the larger of the two distances: flightOffset then counts the
// twips flown down (or up, negative), the Left follows by leftPerTop, and the flight ends when
// the Top is within the tolerance of the point kAimAboveMarkerTwips above destTop. Every other
// flight walks along Left exactly as before.
struct FlightCourse {
    qint16 startLeft = 0;
    qint16 startTop = 0;
    float flightSlope = 0.0f;  // vertical twips per horizontal twip
    qint16 destLeft = 0;
    qint16 destTop = 0;
    bool alongTop = false;
    float leftPerTop = 0.0f;  // horizontal twips per vertical twip, for a flight along Top

    // One tick of Timer1 (PlaneStep, then the move), given flightOffset before the tick.
    // The plane's current Left is taken as startLeft + flightOffset, where the previous tick
    // put it (flightOffset is 0 when a flight starts), never read back from the widget: a
    // picture sits on whole pixels, and a Left rounded to 15 twips could miss the arrival
    // window. On the overflow error the caller keeps its flightOffset and the plane stays.
    FlightStep step(qint16 flightOffset) const;

  private:
    FlightStep stepAlongTop(qint16 flightOffset) const;
};

// PlaneCourse, with map's conversion of the slope to single precision: the course from the Left
// and Top of planeImg to the marker at destLeft, destTop.
FlightCourse planeCourse(double planeLeft, double planeTop, qint16 destLeft, qint16 destTop);

// Timer2's blink of the destination marker. `visible` mirrors the marker; map shows it before
// the first tick, and arrival and judging show it again. With no marker a tick does nothing.
struct MarkerBlink {
    bool hasMarker = false;
    bool visible = false;

    void tick() {
        if (hasMarker) visible = !visible;
    }
};

}  // namespace rules
