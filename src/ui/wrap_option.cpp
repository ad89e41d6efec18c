// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wrap_option.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

// Only spaces and opening parentheses break the caption, so that
// "国旗当て問題  (地図表示)" never breaks inside a word such as 地図. Returns an empty text when
// one part is wider than the line by itself; the caller then wraps anywhere.
QString breakAtWordGaps(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList parts;
    QString part;
    for (const QChar c : caption) {
        if ((c == QLatin1Char('(') || c == QChar(0xFF08)) && !part.trimmed().isEmpty()) {
            parts << part;
            part.clear();
        }
        part += c;
        if (c.isSpace()) {
            parts << part;
            part.clear();
        }
    }
    if (!part.isEmpty()) parts << part;

    QStringList lines;
    QString line;
    for (const QString& p : parts) {
        if (metrics.horizontalAdvance(p.trimmed()) > width) return QString();
        if (!line.isEmpty() && metrics.horizontalAdvance((line + p).trimmed()) > width) {
            lines << line.trimmed();
            line.clear();
        }
        line += p;
    }
    lines << line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

WrapOption::WrapOption(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

DrawnText WrapOption::drawnText() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const QRect textArea = rect().adjusted(indicator.right() + 5, 0, 0, 0);
    const QString lines = breakAtWordGaps(text(), fontMetrics(), textArea.width());
    return {textArea, font(), lines.isEmpty() ? text() : lines,
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap};
}

void WrapOption::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);

    const DrawnText drawn = drawnText();
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(drawn.area, drawn.flags, drawn.text);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect =
            painter.boundingRect(drawn.area, drawn.flags, drawn.text).adjusted(-1, -1, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The whole rectangle answers a click, as the wrapped caption lies outside Qt's text box.
bool WrapOption::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

}  // namespace ui
