// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grade window's view of the whole grade log (累計成績): the log's plain text and where each
// of its lines begins, and nothing more. Only the lines on the screen are laid out, each time
// they are painted. Written by hand because Qt's text views build a laid-out document of the
// whole text: for a log of 10 MB that took a quarter of a second and ten times the log's size in
// memory, kept for as long as the view held it.
//
// Read only; the keys scroll (arrows, Page Up/Down, Ctrl+Home/End), the mouse and Ctrl+A
// select, Ctrl+C copies. Lines longer than the view is wide wrap; the scroll bar counts lines of
// the log. Enter and Escape are left to the window. Screen readers (and the black-box tests)
// read it as a read-only text box, its whole text and selection.

#include <QAbstractScrollArea>
#include <QString>
#include <vector>

namespace grades {

class LogTextView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit LogTextView(QWidget* parent = nullptr);

    void setPlainText(const QString& text);
    QString toPlainText() const { return text_; }
    // Empties the view and gives its memory back.
    void clear();

    int lineCount() const { return int(lineStarts_.size()); }
    // The first line on the screen, counted from 0, and the last one shown whole.
    int firstShownLine() const;
    int lastWholeLine() const;
    // The selected text, empty when nothing is selected.
    QString selectedText() const;
    // The selection as offsets into the text, from <= to.
    std::pair<qsizetype, qsizetype> selection() const;
    void select(qsizetype from, qsizetype to);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QString lineText(int line) const;
    qsizetype lineStart(int line) const { return lineStarts_[size_t(line)]; }
    // The height of a line laid out at the view's width.
    qreal lineHeight(int line) const;
    // The character under a point of the viewport, or the end of the last line shown.
    qsizetype positionAt(QPoint point) const;
    void updateScrollRange();
    void copySelection() const;

    QString text_;
    std::vector<qsizetype> lineStarts_;
    qsizetype anchor_ = 0;  // the selection runs from anchor_ to cursor_, either way
    qsizetype cursor_ = 0;
};

}  // namespace grades
