// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_panels.h"

#include "core/runtime_error.h"
#include "map/map_picture.h"
#include "map/plane_label.h"
#include "map/pointing_pad.h"
#include "rules/region_panels.h"
#include "ui/pictures.h"
#include "ui/shape.h"
#include "ui/twips.h"

namespace map {
namespace {

// Indexed by region. A null entry belongs to a region without a detail picture; the name is read
// only where the region's table has a detailBox, so the two must agree.
const char* const kDetailNames[core::kRegionCount] = {
    "imgD_Asia", nullptr, "imgD_tyuto", "imgD_europ", "imgD_afurika", "imgTyubei", nullptr};

// The order here and in kPlaneFiles must follow PlanePicture, because RegionPanelWidgets::plane
// turns the enumerator into the array index: imgFirePlane is 2 and picks the third entry.
const char* const kPlaneArrays[4] = {"imgPlane", "imgPlaneL", "imgFirePlane", "imgFPL"};
const char* const kPlaneFiles[4] = {":/pictures/plane_right.png", ":/pictures/plane_left.png",
                                    ":/pictures/plane_fire_right.png",
                                    ":/pictures/plane_fire_left.png"};

QLabel* pictureLabel(QWidget* parent, const QString& name) {
    auto* label = new MapPicture(parent);
    label->setObjectName(name);
    return label;
}

QString indexed(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(array)).arg(index);
}

// Whether a map picture covers its whole panel with opaque pixels, drawn from the top left.
bool coversWhole(const QLabel* label) {
    const QPixmap picture = label->pixmap();
    const QSizeF size = picture.deviceIndependentSize();
    return !picture.isNull() && !picture.hasAlphaChannel() &&
           label->contentsRect() == label->rect() && size.width() >= label->width() &&
           size.height() >= label->height();
}

}  // namespace

void RegionPanelWidgets::setShown(bool shown) {
    // Told that the map hides the client area behind it, Qt repaints only the map where the
    // plane has been at each step of a flight, not the client's background under it first.
    if (shown) panel->setAttribute(Qt::WA_OpaquePaintEvent, coversWhole(panel));
    panel->setVisible(shown);
    if (planeLayer != panel) planeLayer->setVisible(shown);
    if (markerLayer != panel) markerLayer->setVisible(shown);
}

void MapPanels::setInsetShown(bool shown) {
    inset_->setVisible(shown);
    insetMarkers_->setVisible(shown);
}

MapPanels::MapPanels(QWidget* client) {
    std::array<QPixmap, 4> planePictures;
    for (int k = 0; k < 4; ++k)
        planePictures[k] = ui::loadPicture(QString::fromUtf8(kPlaneFiles[k]));

    std::vector<QWidget*> bottomToTop;
    for (int r = 0; r < core::kRegionCount; ++r) {
        const rules::RegionPanel& table = rules::regionPanels()[r];
        RegionPanelWidgets& w = regions_[r];
        w.panel = pictureLabel(client, QString::fromUtf8(table.panelName));
        // Named as the search window names its maps, for screen readers and the tests.
        const QString caption = core::regions()[r].caption;
        w.panel->setAccessibleName(QStringLiteral("%1の地図").arg(caption));
        ui::place(w.panel, table.left, 0, table.width, table.height);
        w.panel->hide();
        bottomToTop.push_back(w.panel);
        if (table.detailBox) {
            w.detail = pictureLabel(w.panel, QString::fromUtf8(kDetailNames[r]));
            w.detail->setAccessibleName(QStringLiteral("%1の詳細地図").arg(caption));
            const QRect& box = *table.detailBox;
            ui::place(w.detail, box.left(), box.top(), box.width(), box.height());
        }
        w.planeLayer = w.panel;
        w.markerLayer = w.panel;
    }

    const rules::InsetPanel& inset = rules::americaInset();
    inset_ = pictureLabel(client, QStringLiteral("picAmerica2"));
    inset_->setAccessibleName(QStringLiteral("カリブ海の島々の地図"));
    ui::place(inset_, inset.left, inset.top, inset.width, inset.height);
    inset_->hide();
    bottomToTop.push_back(inset_);

    // Above the inset: the American planes, then the islands' markers, then the map's markers
    // with the burning planes. The layers paint nothing themselves, so they are plain widgets
    // that a flight's step does not paint.
    RegionPanelWidgets& america = regions_[rules::kInsetRegion];
    const auto layer = [&](const QString& name, const QRect& geometry) {
        auto* seeThrough = new QWidget(client);
        seeThrough->setObjectName(name);
        seeThrough->setAttribute(Qt::WA_TransparentForMouseEvents);
        seeThrough->setGeometry(geometry);
        seeThrough->hide();
        bottomToTop.push_back(seeThrough);
        return seeThrough;
    };
    america.planeLayer = layer(QStringLiteral("PicAmericaPlanes"), america.panel->geometry());
    insetMarkers_ = layer(QStringLiteral("picAmerica2Markers"), inset_->geometry());
    america.markerLayer = layer(QStringLiteral("PicAmericaMarkers"), america.panel->geometry());

    for (int r = 0; r < core::kRegionCount; ++r) {
        RegionPanelWidgets& w = regions_[r];
        const rules::PlaneStart& start = rules::planeStart(r);
        for (int k = 0; k < 4; ++k) {
            const bool burning = k == int(rules::PlanePicture::imgFirePlane) ||
                                 k == int(rules::PlanePicture::imgFPL);
            auto* plane =
                new PlaneLabel(planePictures[k], "", burning ? w.markerLayer : w.planeLayer);
            plane->setObjectName(indexed(kPlaneArrays[k], r));
            // The burning pictures are moved before they are ever shown.
            const QPoint at = k % 2 == 0 ? start.imgPlane : start.imgPlaneL;
            plane->moveTwips(at.x(), at.y());
            w.planes[k] = plane;
        }
    }

    // Over every map and plane, and below the quiz's panels, so that these keep their clicks.
    pad_ = new PointingPad(client, *this);
    bottomToTop.push_back(pad_);

    // The map lies behind the quiz's controls that share the client area.
    for (auto it = bottomToTop.rbegin(); it != bottomToTop.rend(); ++it) (*it)->lower();
}

void MapPanels::buildMarkers(const rules::MarkerLayout& layout) {
    for (int r = 0; r < core::kRegionCount; ++r) {
        for (std::size_t i = 0; i < layout.region(r).size(); ++i) {
            const rules::MarkerRect& m = layout.region(r)[i];
            const bool island = r == rules::kInsetRegion && rules::isInsetIsland(int(i));
            if (m.onInset != island) {
                throw core::RuntimeError(
                    core::kErrBadPicture,
                    QStringLiteral(
                        "マーカーの配置ファイル %1 の %2 %3 番 (%4) のパネルは「%5」です。")
                        .arg(rules::kMarkerLayoutLiteral, core::regions()[r].table,
                             QString::number(i), m.stem,
                             island ? QStringLiteral("inset") : QStringLiteral("map")));
            }
        }
    }
    for (int r = 0; r < core::kRegionCount; ++r) {
        RegionPanelWidgets& w = regions_[r];
        const auto kind = r == 4 ? ui::Shape::Kind::RoundedSquare : ui::Shape::Kind::Circle;
        const std::vector<rules::MarkerRect>& rects = layout.region(r);
        for (int i = 0; i < int(rects.size()); ++i) {
            const rules::MarkerRect& m = rects[i];
            auto* marker = new ui::Shape(kind, rules::markerColour(r, i),
                                         m.onInset ? insetMarkers_ : w.markerLayer);
            marker->setObjectName(indexed(rules::regionPanels()[r].markerArray, i));
            ui::place(marker, m.left, m.top, m.width, m.height);
            marker->hide();
            w.markers.push_back(marker);
        }
        w.markerRects = rects;
        // The markers are made after the planes and lie above the flying ones; the burning
        // ones go back on top.
        w.plane(rules::PlanePicture::imgFirePlane)->raise();
        w.plane(rules::PlanePicture::imgFPL)->raise();
    }
    hasMarkers_ = true;
}

}  // namespace map
