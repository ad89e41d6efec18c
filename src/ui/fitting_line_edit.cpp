// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitting_line_edit.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/fonts.h"

namespace ui {

// Refits the font whenever the text, the box's size or the nominal font changes. Each refit starts
// again from nominal_, not from the font in use, so a shrunken text grows back once there is room.
FittingLineEdit::FittingLineEdit(QWidget* parent) : QLineEdit(parent), nominal_(font()) {
    connect(this, &QLineEdit::textChanged, this, &FittingLineEdit::refit);
}

void FittingLineEdit::setNominalFont(const QFont& font) {
    nominal_ = font;
    refit();
}

void FittingLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    refit();
}

void FittingLineEdit::refit() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    // QLineEdit keeps two pixels free on either side of its text.
    const int width = contents.width() - 4;
    QFont fitted = nominal_;
    for (double points = nominal_.pointSizeF();; points -= 0.25) {
        // From 8.1 points the next step, 7.85, is raised to 8, and the loop ends there even if the
        // text is still too wide.
        fitted.setPointSizeF(std::max(points, kSmallestReadablePoints));
        const QFontMetrics metrics(fitted);
        // A slanted last glyph can reach past its advance, so the wider measure counts; right() is
        // inclusive, hence the 1.
        const int need =
            std::max(metrics.horizontalAdvance(text()), metrics.boundingRect(text()).right() + 1);
        if (need <= width || points <= kSmallestReadablePoints) break;
    }
    if (fitted != font()) setFont(fitted);
}

}  // namespace ui
