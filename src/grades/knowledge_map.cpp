// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/knowledge_map.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "core/regions.h"
#include "core/runtime_error.h"
#include "flags/flag_catalogue.h"
#include "grades/knowledge_picture.h"
#include "rules/region_panels.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

namespace grades {

namespace {

constexpr int kAmerica = rules::kInsetRegion;
// In the maps' logical pixels, like Sheet::at, so the gap shrinks together with the maps.
constexpr qreal kSheetGap = 6;

// The day is in local time.
QString dayText(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

KnowledgePicture::KnowledgePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("knowledgePicture"));
    setAccessibleName(QStringLiteral("覚えている国の地図"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would tell
    // nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize KnowledgePicture::sizeHint() const {
    return whole_.isEmpty() ? QSize(369, 400) : whole_.toSize();
}

// Leaves loaded_ alone, so a region shown before needs no reading again. The hovered country is
// forgotten without a signal; the next mouse move over the same country therefore reports it anew.
void KnowledgePicture::clear() {
    sheets_.clear();
    whole_ = QSizeF();
    countries_.clear();
    schedule_.clear();
    byId_.clear();
    hoveredId_ = pressedId_ = 0;
    update();
}

// Starts from an empty map and fills the members only after every sheet has been built, so an
// exception from picturesOf leaves the picture empty instead of mixing two regions.
void KnowledgePicture::showRegion(const QString& startDir, int region,
                                  const QVector<rules::CountryRow>& countries,
                                  const QVector<rules::CountrySchedule>& schedule,
                                  const QDateTime& now) {
    clear();
    const int numbers = int(flags::catalogue(region).size());
    // The colour of each country number; numbers of no country of the table stay as drawn.
    QVector<QColor> colourOf(numbers + 1);
    // Countries and schedule are matched by position; countries beyond the end of a shorter
    // schedule get no colour.
    for (qsizetype i = 0; i < countries.size() && i < schedule.size(); ++i) {
        const int id = countries[i].id;
        // colourOf is indexed by the country number itself: with 50 numbers it has 51 places, 0 to
        // 50, and place 0 stays unused. An ID outside 1 to 50 would index past it.
        if (id <= 0 || id > numbers) continue;
        colourOf[id] = recallStepColour(recallStep(rules::recallNow(schedule[i], now)));
    }

    const QVector<Loaded>& loaded = picturesOf(startDir, region, numbers);
    QVector<Sheet> sheets;
    qreal left = 0, height = 0;
    for (const Loaded& l : loaded) {
        Sheet sheet;
        sheet.index = l.index;
        sheet.size = l.size;
        QPixmap tinted = QPixmap::fromImage(tintedMap(l.picture, l.index, colourOf));
        tinted.setDevicePixelRatio(l.ratio);
        sheet.tinted = tinted;
        sheet.at = QPointF(left, 0);
        // Sheets stand side by side. With widths 300 and 100 the second starts at 306 and left
        // ends at 412; the gap after the last sheet is taken off below, giving a whole width of
        // 406.
        left += sheet.size.width() + kSheetGap;
        height = std::max(height, sheet.size.height());
        sheets << sheet;
    }
    sheets_ = sheets;
    whole_ = QSizeF(left - kSheetGap, height);
    countries_ = countries;
    schedule_ = schedule;
    // Lets a number read from the map find its row; should an ID occur twice, the later row wins.
    for (qsizetype i = 0; i < countries_.size(); ++i) byId_.insert(countries_[i].id, int(i));
    now_ = now;
    // sizeHint() follows whole_, so the layout has to ask for it again.
    updateGeometry();
    update();
}

const QVector<KnowledgePicture::Loaded>& KnowledgePicture::picturesOf(const QString& startDir,
                                                                      int region, int numbers) {
    // The region alone is the key: once it is loaded, startDir and numbers are no longer looked at
    // until forgetPictures().
    if (const auto it = loaded_.constFind(region); it != loaded_.cend()) return *it;
    QVector<QString> literals{rules::regionPanels()[size_t(region)].mapLiteral};
    if (region == kAmerica) literals << rules::americaInset().mapLiteral;
    QVector<Loaded> pictures;
    for (const QString& literal : literals) {
        Loaded l;
        const QPixmap picture = ui::loadDataMap(this, startDir, literal);
        l.index = rules::CountryIndex::load(startDir, rules::countryIndexLiteral(literal), numbers);
        l.size = picture.deviceIndependentSize();
        l.ratio = picture.devicePixelRatio();
        l.picture = picture.toImage();
        // The numbers stand for the map's pixels as it is shown.
        if (l.index.size() != l.size.toSize()) {
            throw core::RuntimeError(
                core::kErrBadPicture,
                QStringLiteral("国の索引図 %1 の大きさ %2×%3 が地図の %4×%5 と違います")
                    .arg(l.index.file())
                    .arg(l.index.size().width())
                    .arg(l.index.size().height())
                    .arg(l.size.toSize().width())
                    .arg(l.size.toSize().height()));
        }
        pictures << l;
    }
    // Stored only when every sheet has loaded and matched its index, so a region that threw is
    // read again at the next showing. The returned reference points into loaded_ and must not be
    // kept across another load or forgetPictures().
    return loaded_[region] = pictures;
}

void KnowledgePicture::forgetPictures() {
    loaded_.clear();
}

// Fitted into the widget, never enlarged: a map drawn larger than its pixels only blurs.
double KnowledgePicture::scale() const {
    // Before a region is shown whole_ has no size, and the divisions below would be meaningless.
    if (whole_.isEmpty()) return 1;
    // The tighter direction decides: a whole of 800×400 in a widget of 400×400 gives min(1, 0.5,
    // 1) = 0.5, and origin() then centres the 400×200 result at (0, 100).
    return std::min({1.0, width() / whole_.width(), height() / whole_.height()});
}

QPointF KnowledgePicture::origin() const {
    const double s = scale();
    return QPointF((width() - whole_.width() * s) / 2, (height() - whole_.height() * s) / 2);
}

// Painting, hit-testing and pointOf all take the sheet's position from here, which keeps the
// country under the mouse the one that is drawn there.
QRectF KnowledgePicture::placeOf(const Sheet& sheet) const {
    const double s = scale();
    return QRectF(origin() + sheet.at * s, sheet.size * s);
}

void KnowledgePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is in the widget's logical pixels and the source in the pixmap's own, so a 2×
    // picture fills the same place as a 1× one.
    for (const Sheet& sheet : sheets_)
        painter.drawPixmap(placeOf(sheet), sheet.tinted, sheet.tinted.rect());
}

int KnowledgePicture::countryAt(const QPoint& pos) const {
    for (const Sheet& sheet : sheets_) {
        const QRectF place = placeOf(sheet);
        if (!place.contains(pos)) continue;
        // Scales the widget position back to an index pixel: 75 pixels into a sheet drawn 150
        // wide, with an index 300 wide, is column 150.
        const int x =
            int(std::floor((pos.x() - place.left()) * sheet.index.size().width() / place.width()));
        const int y =
            int(std::floor((pos.y() - place.top()) * sheet.index.size().height() / place.height()));
        const int number = sheet.index.countryAt(x, y);
        // A number on the map without a row in the table counts as no country, so neither hover
        // nor click reacts to it.
        return byId_.contains(number) ? number : 0;
    }
    return 0;
}

// Scans each sheet's index pixel by pixel, once for the mean position and once for the country's
// pixel nearest to it. The mean alone won't do, as it can lie outside a curved or divided country:
// for pixels at columns 0, 1 and 9 of one row it is 3.33, and column 1 is chosen.
QPoint KnowledgePicture::pointOf(int countryId) const {
    // The pixel of the country farthest from its edge along its rows and columns is found
    // cheaply enough as the one nearest the middle of its pixels that belongs to it.
    for (const Sheet& sheet : sheets_) {
        const QSize size = sheet.index.size();
        qint64 sx = 0, sy = 0, count = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (sheet.index.countryAt(x, y) == countryId) sx += x, sy += y, ++count;
        // The country isn't on this sheet; going on also avoids dividing by zero.
        if (count == 0) continue;
        const QPointF mean(double(sx) / count, double(sy) / count);
        QPoint best(-1, -1);
        double bestDistance = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (sheet.index.countryAt(x, y) != countryId) continue;
                const double d = std::hypot(x - mean.x(), y - mean.y());
                if (best.x() < 0 || d < bestDistance) best = QPoint(x, y), bestDistance = d;
            }
        const QRectF place = placeOf(sheet);
        // The half aims at the middle of the index pixel: column 10 at half size gives 5.25, so 5
        // pixels from the sheet's left edge.
        const QPoint at(int(place.left() + (best.x() + 0.5) * place.width() / size.width()),
                        int(place.top() + (best.y() + 0.5) * place.height() / size.height()));
        // On a reduced map several index pixels share one widget pixel, and rounding can land on a
        // neighbour. Such a point is not returned; the next sheet is tried, and after the last one
        // the result is null.
        if (countryAt(at) == countryId) return at;
    }
    return QPoint();
}

// An ID without a row, 0 among them, gives an empty text, which hoverAt and the tooltip use to
// mean that there is nothing to tell.
QString KnowledgePicture::describe(int countryId) const {
    const auto at = byId_.constFind(countryId);
    if (at == byId_.cend()) return QString();
    const QString name = countries_[*at].shortName;
    if (*at >= schedule_.size() || !schedule_[*at].asked())
        return name + QStringLiteral("　まだ出題されていません");
    const rules::CountrySchedule& s = schedule_[*at];
    // An overdue review also reads 今日; a date appears only for a moment still ahead of the time
    // given to showRegion, not of the current clock.
    const QString next =
        s.card.due <= now_.toMSecsSinceEpoch() ? QStringLiteral("今日") : dayText(s.card.due);
    return QStringLiteral("%1　最後の答え: %2　正解 %3 回・間違い %4 回　次の復習: %5")
        .arg(name, s.lastRight ? QStringLiteral("正解") : QStringLiteral("間違い"))
        .arg(s.timesRight)
        .arg(s.timesWrong)
        .arg(next);
}

void KnowledgePicture::hoverAt(const QPoint& pos) {
    const int id = countryAt(pos);
    if (id != 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Moves within one country end here, so hovered is emitted once per change, with an empty text
    // on reaching a spot without a country.
    if (id == hoveredId_) return;
    hoveredId_ = id;
    emit hovered(describe(id));
}

void KnowledgePicture::mouseMoveEvent(QMouseEvent* event) {
    hoverAt(event->position().toPoint());
}

void KnowledgePicture::leaveEvent(QEvent*) {
    if (hoveredId_ == 0) return;
    hoveredId_ = 0;
    emit hovered(QString());
}

// A click is a press and a release on the same country.
void KnowledgePicture::mousePressEvent(QMouseEvent* event) {
    // Pressing another button stores 0 and so cancels a left press still being held.
    pressedId_ = event->button() == Qt::LeftButton ? countryAt(event->position().toPoint()) : 0;
}

void KnowledgePicture::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = pressedId_;
    // Cleared before anything else, so that each press can yield one click at most, whichever
    // button is released.
    pressedId_ = 0;
    if (event->button() != Qt::LeftButton || pressed == 0) return;
    if (countryAt(event->position().toPoint()) == pressed) emit countryClicked(pressed);
}

bool KnowledgePicture::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = describe(countryAt(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Tooltip events are answered here because the text depends on the position; everything
        // else must reach QWidget::event, which calls the mouse and paint handlers above.
        return true;
    }
    return QWidget::event(event);
}

KnowledgeMap::KnowledgeMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("knowledgeMap"));
    picture = new KnowledgePicture(this);
    line = new QLabel(this);
    line->setObjectName(QStringLiteral("knowledgeLine"));
    line->setFont(ui::layoutFont(ui::kPGothic, 9));
    line->setWordWrap(true);
    // Room for two lines is kept from the start, so a description that wraps onto a second line
    // doesn't resize the map.
    line->setMinimumHeight(line->fontMetrics().height() * 2);
    line->setText(QStringLiteral("国の上にマウスを置くと、最後の答えと次の復習の日を表示します。"));

    auto* legend = new QHBoxLayout;
    legend->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("思い出せる確率:"), this);
    title->setFont(ui::layoutFont(ui::kPGothic, 8));
    legend->addWidget(title);
    // Runs from the highest step down to 0 and then to -1, the entry outside the recall steps, so
    // that one stands last.
    for (int step = kRecallSteps - 1; step >= -1; --step) {
        auto* swatch = new QLabel(this);
        QPixmap box(12, 12);
        box.fill(recallStepColour(step));
        swatch->setPixmap(box);
        swatch->setAccessibleName(recallStepCaption(step));
        auto* caption = new QLabel(recallStepCaption(step), this);
        caption->setFont(ui::layoutFont(ui::kPGothic, 8));
        legend->addWidget(swatch);
        legend->addWidget(caption);
        legend->addSpacing(4);
    }
    legend->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(legend);
    // The stretch gives the picture the spare height; the legend and the line keep theirs.
    layout->addWidget(picture, 1);
    layout->addWidget(line);

    connect(picture, &KnowledgePicture::hovered, this, [this](const QString& text) {
        // The empty text sent when the mouse leaves a country is ignored, so the last description,
        // or a text from setLine, stays readable until another country is hovered.
        if (!text.isEmpty()) line->setText(text);
    });
    connect(picture, &KnowledgePicture::countryClicked, this, &KnowledgeMap::countryClicked);
}

void KnowledgeMap::setLine(const QString& text) {
    line->setText(text);
}

}  // namespace grades
