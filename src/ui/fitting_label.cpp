// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitting_label.h"

#include <QPainter>

#include "ui/word_lines.h"

namespace ui {

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) {}

void FittingLabel::setMaxLines(int lines) {
    maxLines_ = std::max(1, lines);
    update();
}

void FittingLabel::setWords(const QStringList& words) {
    words_ = words;
    setText(words.join(QString()));
}

DrawnText FittingLabel::drawnText() const {
    const QRect area = contentsRect();
    const int align = int(alignment());
    // Words given for another text than the one shown (setText came later) do not count.
    const QStringList words = words_.join(QString()) == text() ? words_ : QStringList{text()};
    QFont font = this->font();
    const double nominal = font.pointSizeF();
    // The largest size at which the text fits, in as few lines as it then needs. In small
    // steps: the advance of bold text does not scale exactly with the size.
    for (double points = nominal; points >= kSmallestReadablePoints - 1e-9; points -= 0.25) {
        font.setPointSizeF(points);
        const QFontMetrics metrics(font);
        if (metrics.boundingRect(text()).width() <= area.width() &&
            metrics.height() <= area.height())
            return {area, font, text(), align | Qt::TextSingleLine};
        if (maxLines_ == 1) continue;
        const QStringList broken = linesBetweenWords(words, metrics, area.width());
        if (!broken.isEmpty() && broken.size() <= maxLines_ &&
            (broken.size() - 1) * metrics.lineSpacing() + metrics.height() <= area.height())
            return {area, font, broken.join(QLatin1Char('\n')), align};
    }
    // Too long for the box even at the smallest size: shown as far as it goes.
    font.setPointSizeF(std::min(nominal, kSmallestReadablePoints));
    return {area, font, text(), align | Qt::TextSingleLine};
}

void FittingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const DrawnText drawn = drawnText();
    painter.setFont(drawn.font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(drawn.area, drawn.flags, drawn.text);
}

}  // namespace ui
