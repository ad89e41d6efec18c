// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/pointing_pad.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "map/map_panels.h"
#include "rules/region_panels.h"

namespace map {
namespace {

// The most a crowd is enlarged; the least, so that the view is worth opening.
constexpr int kMostZoom = 12;
constexpr int kLeastZoom = 3;

// Measured from the picture's logical size, not the label's, because the picture is drawn unscaled
// from the label's top left. Without a picture the rectangle is empty and contains no point.
QRectF shownRect(const QLabel* label, const QWidget* client) {
    const QPixmap pixmap = label->pixmap();
    if (pixmap.isNull()) return {};
    return QRectF(label->mapTo(client, QPoint(0, 0)), pixmap.deviceIndependentSize());
}

}  // namespace

PointingPad::PointingPad(QWidget* client, const MapPanels& panels)
    : QWidget(client), panels_(panels) {
    setObjectName(QStringLiteral("pointingPad"));
    setAccessibleName(QStringLiteral("地図"));
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button held, as hovering alone opens the magnified view.
    setMouseTracking(true);
    setGeometry(client->rect());
    hide();
}

// The region must be a valid index, since MapPanels::region() throws otherwise. The pad keeps the
// pointer, so pointing must live until stop() or the next start(); null is allowed and only means
// that the magnified view does not open.
void PointingPad::start(int region, const rules::RegionPointing* pointing) {
    region_ = region;
    pointing_ = pointing;
    closeMagnifier();
    setGeometry(parentWidget()->rect());
    const QRectF map = shownRect(panels_.region(region).panel, parentWidget());
    // Whole pixels, so that arrow steps stay on the pixel grid: a map 401 wide at x = 0 has its
    // centre at 200.5, and the cross-hair starts at 200.
    crossHair_ = QPointF(std::floor(map.center().x()), std::floor(map.center().y()));
    show();
}

void PointingPad::stop() {
    region_ = -1;
    pointing_ = nullptr;
    // Enter goes back to the window's default button until Tab or an arrow key brings the keyboard
    // into use again.
    keyboardWay_ = false;
    closeMagnifier();
    hide();
}

// Topmost first: on アメリカ the inset lies over the map and its detail picture.
std::vector<PointingPad::Picture> PointingPad::pictures() const {
    std::vector<Picture> found;
    // After stop() the region is -1, so no picture is found and every lookup of a spot comes back
    // empty.
    if (!core::isRegion(region_)) return found;
    const QWidget* client = parentWidget();
    const RegionPanelWidgets& w = panels_.region(region_);
    if (region_ == rules::kInsetRegion && panels_.picAmerica2()->isVisible())
        found.push_back({rules::MapSurface::Inset, panels_.picAmerica2(), -1,
                         shownRect(panels_.picAmerica2(), client)});
    if (w.detail && w.detail->isVisible() && w.detailKey >= 0)
        found.push_back(
            {rules::MapSurface::DetailMap, w.detail, w.detailKey, shownRect(w.detail, client)});
    if (w.panel->isVisible())
        found.push_back({rules::MapSurface::RegionMap, w.panel, -1, shownRect(w.panel, client)});
    return found;
}

// The first picture holding the point wins, so the order of pictures() decides between overlapping
// ones. The spot is counted from that picture's own corner: with the picture at (100, 20), the
// client point (130, 50) gives (30, 30).
std::optional<PointedSpot> PointingPad::spotAt(QPointF clientPos) const {
    for (const Picture& p : pictures()) {
        if (!p.rect.contains(clientPos)) continue;
        return PointedSpot{p.surface, clientPos - p.rect.topLeft(), p.detailKey, false};
    }
    return std::nullopt;
}

const rules::PointingTargets* PointingPad::targetsOf(rules::MapSurface surface) const {
    if (!pointing_) return nullptr;
    if (surface == rules::MapSurface::RegionMap) return &pointing_->regionMap();
    if (surface == rules::MapSurface::Inset) return pointing_->inset();
    return nullptr;  // a detail map draws its small countries large already
}

// Opens the view when the pointer comes near the marker of a country that needs one. It
// enlarges as much as the smallest country near there needs, centred where the pointer is, so
// that what is under the pointer stays under it as the view opens.
void PointingPad::openMagnifierAt(QPointF clientPos) {
    const std::optional<PointedSpot> spot = spotAt(clientPos);
    if (!spot) return;
    const rules::PointingTargets* targets = targetsOf(spot->surface);
    if (!targets) return;
    // Half a pixel is added because a target's centre names a pixel, whose middle lies at +0.5.
    // The reach spans a square, matching the shape of the view.
    const auto near = [&](const rules::PointingTarget& t, qreal reach) {
        return t.kind == rules::PointingTarget::Kind::NeedsMagnifier &&
               std::abs(t.centre.x() + 0.5 - spot->logical.x()) <= reach &&
               std::abs(t.centre.y() + 0.5 - spot->logical.y()) <= reach;
    };
    int zoom = 0;
    for (const rules::PointingTarget& t : targets->targets())
        if (near(t, kHoverReach)) zoom = std::max(zoom, t.magnification());
    if (zoom == 0) return;
    // A target that asks for 2 opens at 3, and one that asks for 20 opens at 12.
    zoom = std::clamp(zoom, kLeastZoom, kMostZoom);
    // Others in the view may need more.
    for (const rules::PointingTarget& t : targets->targets())
        if (near(t, kViewSide / (2.0 * zoom))) zoom = std::max(zoom, t.magnification());
    // Each raise in the loop shortens the reach for the targets after it, because a stronger zoom
    // shows less of the map. The limit is applied again since a raise may pass kMostZoom.
    zoom = std::clamp(zoom, kLeastZoom, kMostZoom);

    const qreal side = qreal(kViewSide) / zoom;
    Magnifier m;
    m.open = true;
    m.zoom = zoom;
    // Source and view are both centred on the pointer, which is what holds the spot under it
    // still.
    m.source = QRectF(spot->logical - QPointF(side / 2, side / 2), QSizeF(side, side));
    m.view =
        QRectF(clientPos - QPointF(kViewSide / 2.0, kViewSide / 2.0), QSizeF(kViewSide, kViewSide));
    // Kept inside the client area; the source moves with it, so the mapping stays exact.
    const QRectF room = rect();
    // std::clamp needs its bounds in order, so the client area must be at least kViewSide wide and
    // high. The shift is zero when the view already fits.
    const QPointF shift(
        std::clamp(m.view.left(), room.left(), room.right() - kViewSide) - m.view.left(),
        std::clamp(m.view.top(), room.top(), room.bottom() - kViewSide) - m.view.top());
    m.view.translate(shift);
    // The shift is in client pixels and the source in map pixels: moving the view by 60 at zoom 6
    // moves the source by 10.
    m.source.translate(shift / zoom);
    for (const Picture& p : pictures())
        if (p.surface == spot->surface) m.picture = p;
    magnifier_ = m;
    update();
}

void PointingPad::closeMagnifier() {
    if (!magnifier_.open) return;
    magnifier_ = Magnifier{};
    update();
}

// Mouse and keyboard answers both come through here. A point off every picture only closes the
// view; onPointed is not called for it.
void PointingPad::point(const std::optional<PointedSpot>& spot) {
    closeMagnifier();
    if (spot && onPointed) onPointed(*spot);
}

bool PointingPad::event(QEvent* e) {
    // Enter belongs to the cross-hair once the keyboard moves it, not to the window's default
    // button; Escape closes the magnified view.
    if (e->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (((key == Qt::Key_Return || key == Qt::Key_Enter) && keyboardWay_) ||
            (key == Qt::Key_Escape && magnifier_.open)) {
            // Accepting the override makes Qt deliver the key as an ordinary press, which
            // keyPressEvent() then handles.
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void PointingPad::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPointF at = e->position();
    if (magnifier_.open && magnifier_.view.contains(at)) {
        const Picture& p = magnifier_.picture;
        // The inverse of the painting: at zoom 4, a click 40 pixels right of the view's left edge
        // lies 10 map pixels right of the source's.
        const QPointF logical =
            magnifier_.source.topLeft() + (at - magnifier_.view.topLeft()) / magnifier_.zoom;
        // The spot holds its own values because point() resets magnifier_, to which p refers,
        // before it calls onPointed.
        point(PointedSpot{p.surface, logical, p.detailKey, true});
        return;
    }
    point(spotAt(at));
}

void PointingPad::mouseMoveEvent(QMouseEvent* e) {
    const QPointF at = e->position();
    if (magnifier_.open) {
        // The view stays put while the pointer is inside it, so that the learner can aim. Once
        // outside, the same move may open another view.
        if (magnifier_.view.contains(at)) return;
        closeMagnifier();
    }
    openMagnifierAt(at);
}

void PointingPad::leaveEvent(QEvent*) {
    closeMagnifier();
}

void PointingPad::focusInEvent(QFocusEvent* e) {
    // Focus gained by a click does not count as using the keyboard.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
        keyboardWay_ = true;
    QWidget::focusInEvent(e);
    update();
}

void PointingPad::keyPressEvent(QKeyEvent* e) {
    const int step = e->modifiers() & Qt::ShiftModifier ? 1 : kArrowStep;
    QPointF move;
    switch (e->key()) {
        case Qt::Key_Left:
            move = QPointF(-step, 0);
            break;
        case Qt::Key_Right:
            move = QPointF(step, 0);
            break;
        case Qt::Key_Up:
            move = QPointF(0, -step);
            break;
        case Qt::Key_Down:
            move = QPointF(0, step);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Auto-repeat is ignored, so that holding Enter down answers once.
            if (keyboardWay_ && !e->isAutoRepeat()) point(spotAt(crossHair_));
            return;
        case Qt::Key_Escape:
            closeMagnifier();
            return;
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    keyboardWay_ = true;
    const QRectF room = rect();
    // QRectF's right edge is left plus width, one past the last pixel: in an area 800 wide the
    // cross-hair stops at 799.
    crossHair_ = QPointF(std::clamp(crossHair_.x() + move.x(), room.left(), room.right() - 1),
                         std::clamp(crossHair_.y() + move.y(), room.top(), room.bottom() - 1));
    update();
}

void PointingPad::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (magnifier_.open) paintMagnifier(painter);
    if (crossHairShown()) paintCrossHair(painter);
}

// The picture's pixels, each drawn as a square of zoom × zoom, so that the country drawn under
// the pointer is the one a click there finds.
void PointingPad::paintMagnifier(QPainter& painter) const {
    const Magnifier& m = magnifier_;
    // This colour remains visible where the source reaches beyond the picture's edge.
    painter.fillRect(m.view, QColor(0, 40, 90));
    const QPixmap pixmap = m.picture.label ? m.picture.label->pixmap() : QPixmap();
    if (!pixmap.isNull()) {
        const QRectF whole(QPointF(0, 0), pixmap.deviceIndependentSize());
        const QRectF shown = m.source.intersected(whole);
        // Only the part inside the picture is drawn, offset to keep the mapping: with the source
        // starting at -5 and zoom 4, the picture begins 20 pixels into the view.
        const QRectF target(m.view.topLeft() + (shown.topLeft() - m.source.topLeft()) * m.zoom,
                            shown.size() * m.zoom);
        // drawPixmap() takes its source rectangle in device pixels: at ratio 2, logical pixel 10
        // is device pixel 20.
        const qreal ratio = pixmap.devicePixelRatio();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(target, pixmap, QRectF(shown.topLeft() * ratio, shown.size() * ratio));
    }
    // The borders as the click reads them, from the picture of country numbers: the JPEG's
    // own lines blur when enlarged.
    if (const rules::PointingTargets* targets = targetsOf(m.picture.surface)) {
        const rules::CountryIndex& index = targets->index();
        // One number per pixel, so that a single comparison finds a border. Other grounds become
        // negative (0 gives -1, 2 gives -3) to keep them apart from country numbers.
        const auto drawn = [&](int x, int y) {
            const rules::Ground g = index.groundAt(x, y);
            return g == rules::Ground::Country ? index.drawnCountryAt(x, y) : -int(g) - 1;
        };
        painter.setPen(QPen(QColor(90, 60, 20), 1));
        // Rounded outwards to take in pixels cut by the view's edge: 10.4 to 14.2 becomes 10 to
        // 15. The index is therefore also asked about pixels outside the picture.
        const int x0 = int(std::floor(m.source.left())), y0 = int(std::floor(m.source.top()));
        const int x1 = int(std::ceil(m.source.right())), y1 = int(std::ceil(m.source.bottom()));
        const auto at = [&](qreal x, qreal y) {
            return m.view.topLeft() + (QPointF(x, y) - m.source.topLeft()) * m.zoom;
        };
        painter.save();
        // Lines of the cut pixels would otherwise run past the frame.
        painter.setClipRect(m.view);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const int here = drawn(x, y);
                // Comparing only with the right and lower neighbours draws each border once.
                if (drawn(x + 1, y) != here) painter.drawLine(at(x + 1, y), at(x + 1, y + 1));
                if (drawn(x, y + 1) != here) painter.drawLine(at(x, y + 1), at(x + 1, y + 1));
            }
        }
        painter.restore();
    }
    // The wide white line under the thin red one keeps the frame visible on any map colour.
    painter.setPen(QPen(QColor(255, 255, 255), 3));
    painter.drawRect(m.view);
    painter.setPen(QPen(QColor(200, 0, 0), 1));
    painter.drawRect(m.view);
}

void PointingPad::paintCrossHair(QPainter& painter) const {
    // Moves the lines to the middle of the pixel that Enter will choose; the gap around it leaves
    // that spot uncovered.
    const QPointF c = crossHair_ + QPointF(0.5, 0.5);
    constexpr qreal kArm = 14, kGap = 3;
    for (const auto& [colour, width] :
         {std::pair{QColor(255, 255, 255), 4.0}, std::pair{QColor(220, 0, 0), 2.0}}) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(QPointF(c.x() - kArm, c.y()), QPointF(c.x() - kGap, c.y()));
        painter.drawLine(QPointF(c.x() + kGap, c.y()), QPointF(c.x() + kArm, c.y()));
        painter.drawLine(QPointF(c.x(), c.y() - kArm), QPointF(c.x(), c.y() - kGap));
        painter.drawLine(QPointF(c.x(), c.y() + kGap), QPointF(c.x(), c.y() + kArm));
    }
}

}  // namespace map
