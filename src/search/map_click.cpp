// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/map_click.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>
#include <cmath>

#include "core/regions.h"
#include "core/runtime_error.h"
#include "data/recordset.h"
#include "flags/flag_catalogue.h"
#include "search/search_maps.h"
#include "search/search_panels.h"

namespace search {

MapClicks::MapClicks(SearchMaps& maps, std::function<bool()> allowed,
                     std::function<void(const QString&)> find, QObject* parent)
    : QObject(parent), maps_(maps), allowed_(std::move(allowed)), find_(std::move(find)) {
    for (int r = 0; r < core::kRegionCount; ++r) {
        SearchRegionPanel& p = maps_.region(r);
        watch(p.panel, r, nullptr);
        if (p.detail) watch(p.detail, r, p.panel);
    }
    watch(maps_.picAmerica2(), kAmericaRegion, nullptr);
}

void MapClicks::watch(QLabel* picture, int region, const QLabel* underneath) {
    pictures_[picture] = Watched{region, {}, underneath};
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
}

void MapClicks::readNames(data::Recordset& all) {
    names_.clear();
    for (all.moveFirst(); !all.eof(); all.moveNext()) {
        const int region = core::regionOfTable(all.field(QStringLiteral("地域")).toString());
        bool ok = false;
        const int number = all.field(0).toInt(&ok);
        if (!core::isRegion(region) || !ok) continue;  // such a record cannot be on a map
        names_.try_emplace({region, number}, all.field(QStringLiteral("国名2")).toString());
    }
    all.moveFirst();
}

void MapClicks::load(QLabel* picture, int region, const QString& startDir, const QString& literal) {
    Watched& w = pictures_.at(picture);
    w.index = rules::CountryIndex();
    rules::CountryIndex index = rules::CountryIndex::load(
        startDir, rules::countryIndexLiteral(literal), int(flags::catalogue(region).size()));
    // The numbers stand for the picture's pixels as the window shows them.
    const QSize shown = picture->pixmap().deviceIndependentSize().toSize();
    if (index.size() != shown) {
        throw core::RuntimeError(
            core::kErrBadPicture,
            QStringLiteral("国の索引図 %1 の大きさ %2×%3 が地図の %4×%5 と違います")
                .arg(index.file())
                .arg(index.size().width())
                .arg(index.size().height())
                .arg(shown.width())
                .arg(shown.height()));
    }
    w.index = std::move(index);
}

void MapClicks::loadPanelIndex(int region, const QString& startDir, const QString& literal) {
    load(maps_.region(region).panel, region, startDir, literal);
}

void MapClicks::loadDetailIndex(int region, const QString& startDir, const QString& literal) {
    load(maps_.region(region).detail, region, startDir, literal);
}

void MapClicks::loadInsetIndex(const QString& startDir, const QString& literal) {
    load(maps_.picAmerica2(), kAmericaRegion, startDir, literal);
}

std::pair<int, int> MapClicks::countryAt(const QLabel* picture, const QPoint& pos) const {
    const auto found = pictures_.find(picture);
    if (found == pictures_.end()) return {-1, 0};
    const Watched& w = found->second;
    const QPixmap shown = picture->pixmap();
    // An emptied detail picture still lies over the map; the click is the map's.
    if (shown.isNull())
        return w.underneath ? countryAt(w.underneath, picture->mapToParent(pos)) : std::pair{-1, 0};
    if (w.index.isNull()) return {w.region, 0};
    const QPoint inPicture = pos - picture->contentsRect().topLeft();
    // The picture is drawn at its own size in logical pixels (a 2× picture at half its pixels),
    // or stretched over the label when it scales its contents.
    const QSizeF size = picture->hasScaledContents() ? QSizeF(picture->contentsRect().size())
                                                     : shown.deviceIndependentSize();
    const int x = int(std::floor(inPicture.x() * w.index.size().width() / size.width()));
    const int y = int(std::floor(inPicture.y() * w.index.size().height() / size.height()));
    return {w.region, w.index.countryAt(x, y)};
}

QString MapClicks::shortNameAt(const QLabel* picture, const QPoint& pos) const {
    const auto [region, number] = countryAt(picture, pos);
    if (number == 0) return QString();
    const auto name = names_.find({region, number});
    return name == names_.end() ? QString() : name->second;
}

bool MapClicks::eventFilter(QObject* watched, QEvent* event) {
    auto* picture = qobject_cast<QLabel*>(watched);
    if (!picture || !pictures_.count(picture)) return false;
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool country =
                allowed_() && !shortNameAt(picture, mouse->position().toPoint()).isEmpty();
            if (country)
                picture->setCursor(Qt::PointingHandCursor);
            else
                picture->unsetCursor();
            break;
        }
        // The short name of the country under the mouse, as on the map a learner looks up.
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QString name = allowed_() ? shortNameAt(picture, help->pos()) : QString();
            if (name.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), name, picture);
            return true;
        }
        // The picture takes the click itself: passed on to the panel below a detail picture,
        // it would be read there at a place the detail picture covers.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            pressedOn_ = nullptr;
            if (mouse->button() != Qt::LeftButton || !allowed_()) return true;
            pressedOn_ = picture;
            pressedCountry_ = countryAt(picture, mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A click is a press and a release on the same country.
            if (mouse->button() != Qt::LeftButton || pressedOn_ != picture || !allowed_())
                return true;
            pressedOn_ = nullptr;
            const QPoint pos = mouse->position().toPoint();
            if (countryAt(picture, pos) != pressedCountry_) return true;
            const QString name = shortNameAt(picture, pos);
            if (!name.isEmpty()) {
                picture->unsetCursor();
                find_(name);
            }
            return true;
        }
        default:
            break;
    }
    return false;
}

}  // namespace search
