// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The judge of the text-fit check: lays a widget's text out with the font it is drawn in, in
// the rectangle it is drawn in and the way the widget draws it (QPainter::drawText's layout, a
// line edit's text line, a plain-text view's wrapped lines), and reports every text whose lines
// (their advances, ascent and descent) reach outside that rectangle, every wrapped caption whose
// line break falls inside a word and every text drawn smaller than a learner can read.

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;
class QPlainTextEdit;

namespace ui {
struct DrawnText;
}

namespace textfit {

// The smallest size a text may be shrunk to and still be read, in points.
constexpr double kReadablePoints = 8.0;

// How the line breaks of a wrapped text are judged.
enum class Breaks {
    Words,  // captions: never inside a word (a dictionary's words, a katakana or Latin run)
    Name,   // a learner's name: at its spaces or ・ when it has any, else anywhere
    Any,    // running text
};

class Findings {
  public:
    // Every control of the window that is shown now, each by its kind; scrolling views are
    // left to checkPlainText, lists to checkList, and `apart` to the caller.
    void checkWindow(QWidget* window, const QString& where, const QList<QWidget*>& apart = {});
    void checkControl(QWidget* control, const QString& where, Breaks breaks = Breaks::Words);
    // A view meant to show its whole text without scrolling.
    void checkPlainText(QPlainTextEdit* view, const QString& where);
    // Every entry of a list view is shown whole, and all of them without scrolling.
    void checkList(QWidget* list, const QString& where);
    // A text drawn as ui::DrawnText says; `logical` is the widget's own text when it broke the
    // lines itself.
    void checkDrawn(const ui::DrawnText& drawn, const QString& where, Breaks breaks,
                    const QString& logical = QString());

    // What the windows show now (a country, a region), named after each finding; a finding
    // already made in another context is not repeated.
    void setContext(const QString& context) { context_ = context; }

    const QStringList& list() const { return list_; }

  private:
    void note(const QString& finding);
    QStringList list_;
    QSet<QString> seen_;
    QString context_;
};

// Where the outlines of the glyphs of a text drawn as ui::DrawnText says lie, in the widget's
// coordinates.
QRectF inkOf(const ui::DrawnText& drawn);

// Where a line break at `position` of `text` falls inside a word: the reason, or an empty text.
QString breakInsideWord(const QString& text, int position, Breaks breaks);

}  // namespace textfit
