// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wrap_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/word_lines.h"

namespace ui {

// Draws a push button in two layers: the style paints the button without its caption, then
// paintEvent draws the text that drawnText lays out for the current size and font. Once setText
// changes the caption, the stored words no longer join to it and the text engine wraps it instead.
WrapButton::WrapButton(const QStringList& words, QWidget* parent)
    : QPushButton(words.join(QString()), parent), words_(words) {}

DrawnText WrapButton::drawnText() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QStringList lines = words_.join(QString()) == text()
                                  ? linesBetweenWords(words_, fontMetrics(), area.width())
                                  : QStringList();
    // A word wider than the button by itself: the text engine breaks it where it can.
    if (lines.isEmpty()) return {area, font(), text(), Qt::AlignCenter | Qt::TextWordWrap};
    // No word wrap here: the line breaks are already chosen.
    return {area, font(), lines.join(QLatin1Char('\n')), Qt::AlignCenter};
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Otherwise the style would also draw the caption, beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const DrawnText drawn = drawnText();
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(drawn.area, drawn.flags, drawn.text);
}

}  // namespace ui
