// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/frm_seiseki_log_view.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

namespace grades {
namespace {

// Keeps the log as one string with the offset where each line starts, and lays a line out only
// when painting, measuring or a mouse position needs it. Setting or clearing the text renews both
// and then the scroll range. The scroll bar's value is the index of the top line, from which
// painting and mouse positions work downwards. The selection is two offsets into the whole text,
// shared by the keys, the mouse and the screen reader's interface.
constexpr int kMargin = 4;  // pixels between the frame and the text, as a text edit leaves

// Lays out one line of the log at the view's width.
void layOut(QTextLayout& layout, qreal width) {
    QTextOption option;
    // A word longer than the view is wide is broken anywhere, because there is no horizontal
    // scroll bar to reach its end.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    // Each row is placed below the one before. An empty text still gets one row, so blank lines of
    // the log keep their height.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// The view as a screen reader sees it: a read-only text box with its whole text.
class AccessibleLogText : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleLogText(LogTextView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface is a second base class, so its address differs from that of the
        // object; the cast supplies the right one.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(int start, int end) const override {
        const QString all = view()->toPlainText();
        // A negative or too large end means the end of the text. With 10 characters, text(4, -1)
        // gives the last six, and text(12, 20) is clamped to 10 and 10, which is empty.
        if (end < 0 || end > all.size()) end = int(all.size());
        start = std::clamp(start, 0, end);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(view()->toPlainText().size()); }
    int selectionCount() const override {
        const auto [from, to] = view()->selection();
        return from < to ? 1 : 0;
    }
    void selection(int index, int* start, int* end) const override {
        const auto [from, to] = view()->selection();
        *start = index == 0 && from < to ? int(from) : 0;
        *end = index == 0 && from < to ? int(to) : 0;
    }
    void addSelection(int start, int end) override { view()->select(start, end); }
    // The index is ignored, as the view has just one selection.
    void setSelection(int, int start, int end) override { view()->select(start, end); }
    void removeSelection(int) override { view()->select(0, 0); }
    int cursorPosition() const override { return int(view()->selection().second); }
    void setCursorPosition(int position) override { view()->select(position, position); }
    // Places on the screen are not told: only the lines shown are laid out.
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

  private:
    // The cast holds because the constructor accepts nothing but a LogTextView.
    LogTextView* view() const { return static_cast<LogTextView*>(widget()); }
};

QAccessibleInterface* accessibleLogText(const QString& className, QObject* object) {
    // The name is compared with its namespace, so renaming the class or the namespace needs a
    // change here too. A null answer leaves other classes to the other factories.
    if (className == QLatin1String("grades::LogTextView"))
        return new AccessibleLogText(static_cast<LogTextView*>(object));
    return nullptr;
}

}  // namespace

LogTextView::LogTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The static runs its initialiser once, so further views do not install the factory again.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleLogText);
        return true;
    }();
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    // Puts the first entry into lineStarts_, so that lineCount is at least 1 from the start.
    clear();
}

void LogTextView::setPlainText(const QString& text) {
    text_ = text;
    lineStarts_.clear();
    lineStarts_.push_back(0);
    // "ab\ncd" gives the starts 0 and 3. A break at the very end adds an empty last line.
    for (qsizetype at = text_.indexOf(QLatin1Char('\n')); at >= 0;
         at = text_.indexOf(QLatin1Char('\n'), at + 1))
        lineStarts_.push_back(at + 1);
    anchor_ = cursor_ = 0;
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

void LogTextView::clear() {
    QString().swap(text_);
    // The swap lets the old buffer go with the temporary; the vector's own clear would keep its
    // capacity. The 0 that remains is the start of one empty line.
    std::vector<qsizetype>{0}.swap(lineStarts_);
    anchor_ = cursor_ = 0;
    updateScrollRange();
    viewport()->update();
}

int LogTextView::firstShownLine() const {
    return verticalScrollBar()->value();
}

QString LogTextView::lineText(int line) const {
    const qsizetype start = lineStart(line);
    const qsizetype end =
        line + 1 < lineCount() ? lineStart(line + 1) - 1 : text_.size();  // without its break
    return text_.mid(start, end - start);
}

QString LogTextView::selectedText() const {
    const auto [from, to] = selection();
    return text_.mid(from, to - from);
}

std::pair<qsizetype, qsizetype> LogTextView::selection() const {
    return std::minmax(anchor_, cursor_);
}

// Both offsets are clamped, so later reads of the text stay within it. Their order is kept, and
// selection() sorts them.
void LogTextView::select(qsizetype from, qsizetype to) {
    anchor_ = std::clamp<qsizetype>(from, 0, text_.size());
    cursor_ = std::clamp<qsizetype>(to, 0, text_.size());
    viewport()->update();
}

// The scroll bar ends where the last lines fill the view, as laid out at its width: wrapped
// lines take more than one row, and the last of the log must still be reachable.
void LogTextView::updateScrollRange() {
    // At least 1, because the page step is divided by it.
    const int rowHeight = std::max(1, fontMetrics().lineSpacing());
    const qreal room = viewport()->height() - 2 * kMargin;
    verticalScrollBar()->setPageStep(std::max(1, int(room) / rowHeight));
    int first = lineCount();
    // Adds up heights from the last line upwards until the next one no longer fits. With 10 lines,
    // room for 100 and heights of 20, 20, 40 and 40 from the end, three lines make 80 and the
    // fourth would make 120, so the range ends at 7. The last line is taken whatever its height,
    // and a log that fits whole gives the range 0 to 0.
    for (qreal filled = 0; first > 0;) {
        const qreal height = lineHeight(first - 1);
        if (filled + height > room && first < lineCount()) break;
        filled += height;
        --first;
    }
    verticalScrollBar()->setRange(0, std::min(first, lineCount() - 1));
}

qreal LogTextView::lineHeight(int line) const {
    QTextLayout layout(lineText(line), font(), viewport());
    layOut(layout, viewport()->width() - 2 * kMargin);
    return layout.boundingRect().height();
}

int LogTextView::lastWholeLine() const {
    const qreal bottom = viewport()->height() - kMargin;
    qreal y = kMargin;
    int line = firstShownLine();
    for (; line < lineCount(); ++line) {
        y += lineHeight(line);
        if (y > bottom) break;
    }
    // The loop stops at the first line that is cut off, or past the last one, hence one less. When
    // even the top line does not fit, that line is the answer.
    return std::max(firstShownLine(), line - 1);
}

void LogTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes how lines wrap and a new height how many fit, so the end of the range
    // moves with both.
    updateScrollRange();
}

void LogTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const qreal width = viewport()->width() - 2 * kMargin;
    const auto [from, to] = std::minmax(anchor_, cursor_);
    qreal y = kMargin;
    // Stops at the bottom edge, so the cost depends on what is visible and not on the length of
    // the log.
    for (int line = firstShownLine(); line < lineCount() && y < viewport()->height(); ++line) {
        QTextLayout layout(lineText(line), font(), viewport());
        layOut(layout, width);
        QList<QTextLayout::FormatRange> selection;
        const qsizetype start = lineStart(line);
        const qsizetype end = start + layout.text().size();
        // Offsets of the whole text become offsets in this line. For a line at 10 with 5
        // characters and a selection from 12 to 30, the range starts at 2 and has length 3. A
        // selection that ends exactly where the line starts does not touch it.
        if (from < to && from <= end && to > start) {
            QTextLayout::FormatRange range;
            range.start = int(std::max(from, start) - start);
            range.length = int(std::min(to, end) - start) - range.start;
            range.format.setBackground(palette().highlight());
            range.format.setForeground(palette().highlightedText());
            selection << range;
        }
        layout.draw(&painter, QPointF(kMargin, y), selection);
        y += layout.boundingRect().height();
    }
}

qsizetype LogTextView::positionAt(QPoint point) const {
    const qreal width = viewport()->width() - 2 * kMargin;
    qreal y = kMargin;
    int line = firstShownLine();
    for (; line < lineCount(); ++line) {
        QTextLayout layout(lineText(line), font(), viewport());
        layOut(layout, width);
        const qreal height = layout.boundingRect().height();
        // The last line of the log and the last one on the screen also take points below them, so
        // a drag under the view still gives a position. The same holds for the last row within the
        // line, and a point above the view falls on the top line's first row.
        if (point.y() < y + height || line + 1 == lineCount() ||
            y + height >= viewport()->height()) {
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine row = layout.lineAt(i);
                if (point.y() < y + row.y() + row.height() || i + 1 == layout.lineCount())
                    return lineStart(line) + row.xToCursor(point.x() - kMargin);
            }
        }
        y += height;
    }
    return text_.size();
}

void LogTextView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    if (event->matches(QKeySequence::SelectAll)) {
        anchor_ = 0;
        cursor_ = text_.size();
    } else if (event->matches(QKeySequence::Copy)) {
        copySelection();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        // Arrows and Page Up/Down scroll; everything else (Enter, Escape, Tab) goes on to the
        // window.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    viewport()->update();
}

void LogTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    cursor_ = positionAt(event->position().toPoint());
    // With Shift the anchor stays, so the click extends the selection instead of starting a new
    // one.
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
    viewport()->update();
}

void LogTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    // Only the cursor end moves, so dragging back over the anchor turns the selection round.
    cursor_ = positionAt(event->position().toPoint());
    viewport()->update();
}

void LogTextView::copySelection() const {
    // With nothing selected the clipboard keeps what it had.
    if (anchor_ != cursor_) QApplication::clipboard()->setText(selectedText());
}

}  // namespace grades
