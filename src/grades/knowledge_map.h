// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map of what the learner knows, in 成績の推移: the chosen region's map (for アメリカ with
// its island inset beside it) with each quiz country tinted by how likely the learner is to
// recall it now, under a legend of the five steps and grey for never asked. The tinted
// pictures are made once per choice, at the screen's pixels (the 2× maps where the screen has
// them), so that painting only scales them into the widget. Hovering a country names it with
// its last answer, its times right and wrong and its next review day (as a tooltip and on the
// line below the map); a click on a country asks the window to show its row.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include "rules/country_index.h"
#include "rules/mistake_countries.h"
#include "rules/review_schedule.h"

class QLabel;

namespace grades {

class KnowledgePicture : public QWidget {
    Q_OBJECT
  public:
    explicit KnowledgePicture(QWidget* parent = nullptr);

    // Loads the region's pictures and their numbers (once) and tints them by the schedule (one
    // entry per country of `countries`, in its order). Throws core::RuntimeError naming the file
    // when a 1× map or its numbers cannot be read; the map is then empty.
    void showRegion(const QString& startDir, int region,
                    const QVector<rules::CountryRow>& countries,
                    const QVector<rules::CountrySchedule>& schedule, const QDateTime& now);
    void clear();
    // The maps are read once per region and kept (a broken 2× map tells its fault once, not at
    // every choice); this forgets them, so that the next showing reads them again.
    void forgetPictures();

    // The country (ID) under a point of the widget, 0 for none.
    int countryAt(const QPoint& pos) const;
    // A point of the widget over the country, as far inside it as its pixels allow; a null
    // point when the map does not show it.
    QPoint pointOf(int countryId) const;
    // What hovering the country tells.
    QString describe(int countryId) const;
    int countryCount() const { return int(countries_.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, 120}; }

  signals:
    void hovered(const QString& text);  // empty when the mouse leaves the countries
    void countryClicked(int countryId);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;
    bool event(QEvent* event) override;

  private:
    struct Sheet {
        QPixmap tinted;
        rules::CountryIndex index;
        QPointF at;  // its top-left corner in the pictures' own logical pixels
        QSizeF size;
    };
    struct Loaded {
        QImage picture;  // at the screen's pixels
        qreal ratio = 1;
        QSizeF size;
        rules::CountryIndex index;
    };
    const QVector<Loaded>& picturesOf(const QString& startDir, int region, int numbers);
    QRectF placeOf(const Sheet& sheet) const;  // on the widget
    double scale() const;
    QPointF origin() const;
    void hoverAt(const QPoint& pos);

    QHash<int, QVector<Loaded>> loaded_;  // by region
    QVector<Sheet> sheets_;
    QSizeF whole_;
    QVector<rules::CountryRow> countries_;
    QVector<rules::CountrySchedule> schedule_;
    QHash<int, int> byId_;  // country ID → place in countries_
    QDateTime now_;
    int hoveredId_ = 0;
    int pressedId_ = 0;
};

// The map with its legend and the line that names the country under the mouse. The progress
// window tells it what to show; its picture and line are its own.
class KnowledgeMap : public QWidget {
    Q_OBJECT
  public:
    explicit KnowledgeMap(QWidget* parent = nullptr);

    // As KnowledgePicture's, for the picture of this map.
    void showRegion(const QString& startDir, int region,
                    const QVector<rules::CountryRow>& countries,
                    const QVector<rules::CountrySchedule>& schedule, const QDateTime& now) {
        picture->showRegion(startDir, region, countries, schedule, now);
    }
    void clear() { picture->clear(); }
    void forgetPictures() { picture->forgetPictures(); }
    // Writes on the line below the map, until the mouse points at a country.
    void setLine(const QString& text);

  signals:
    void countryClicked(int countryId);

  private:
    KnowledgePicture* picture;
    QLabel* line;  // what the mouse points at, or what a click could not show
};

}  // namespace grades
