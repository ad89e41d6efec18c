#include "ui/wrap_option.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

WrapOption::WrapOption(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

void WrapOption::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);

    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const QRect textArea = rect().adjusted(indicator.right() + 5, 0, 0, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter
                         .boundingRect(textArea,
                                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption)
                         .adjusted(-1, -1, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The whole rectangle answers a click, as the wrapped caption lies outside Qt's text box.
bool WrapOption::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

}  // namespace ui
