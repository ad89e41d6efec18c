// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The see-through layer over the region map during 位置当て問題. It takes the learner's clicks on
// the map, the American inset and an open detail map and says where they fell, in logical
// pixels of the picture clicked, so that every display scale reads them alike. It carries the
// keyboard's way too: Tab reaches it, the arrow keys move a cross-hair by 8 pixels (with Shift
// by 1) and Enter clicks where it stands. Where tiny countries crowd, hovering opens a magnified
// view of the picture; a click in it finds the country drawn under the pointer there.

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "rules/map_pointing.h"

class QLabel;

namespace map {

class MapPanels;

// Where a click fell.
struct PointedSpot {
    rules::MapSurface surface = rules::MapSurface::RegionMap;
    QPointF logical;         // in the picture's logical pixels
    int detailKey = -1;      // on a detail map: the key of the one shown
    bool magnified = false;  // in the magnified view: only what is drawn there counts

    friend bool operator==(const PointedSpot&, const PointedSpot&) = default;
};

class PointingPad : public QWidget {
  public:
    // Built hidden over the client area; panels tells which pictures show where.
    PointingPad(QWidget* client, const MapPanels& panels);

    // Takes the clicks of a region's try; pointing gives the targets that need a magnified
    // view. The pad shows, the cross-hair waits at the middle of the map.
    void start(int region, const rules::RegionPointing* pointing);
    void stop();

    // Told of every click, mouse or keyboard, that fell on one of the region's pictures.
    std::function<void(const PointedSpot&)> onPointed;

    // Where a point of the client area lies on the region's pictures, topmost first.
    std::optional<PointedSpot> spotAt(QPointF clientPos) const;

    bool crossHairShown() const { return keyboardWay_ && hasFocus(); }
    QPointF crossHair() const { return crossHair_; }
    bool magnifierOpen() const { return magnifier_.open; }
    QRectF magnifierView() const { return magnifier_.view; }
    int magnification() const { return magnifier_.zoom; }

    static constexpr int kArrowStep = 8;
    // The magnified view's side, and how near a crowded country's marker the pointer must come.
    static constexpr int kViewSide = 192;
    static constexpr int kHoverReach = 10;

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Picture {
        rules::MapSurface surface;
        const QLabel* label;
        int detailKey;
        QRectF rect;  // in the client area
    };
    struct Magnifier {
        bool open = false;
        QRectF view;    // in the client area
        QRectF source;  // in the picture's logical pixels
        int zoom = 1;
        Picture picture{};
    };

    std::vector<Picture> pictures() const;
    const rules::PointingTargets* targetsOf(rules::MapSurface surface) const;
    void openMagnifierAt(QPointF clientPos);
    void closeMagnifier();
    void point(const std::optional<PointedSpot>& spot);
    void paintMagnifier(QPainter& painter) const;
    void paintCrossHair(QPainter& painter) const;

    const MapPanels& panels_;
    int region_ = -1;
    const rules::RegionPointing* pointing_ = nullptr;
    QPointF crossHair_;
    bool keyboardWay_ = false;
    Magnifier magnifier_;
};

}  // namespace map
