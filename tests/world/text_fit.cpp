// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_fit.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QtMath>
#include <memory>

#include "ui/drawn_text.h"
#include "ui/fitting_label.h"
#include "ui/wrap_button.h"
#include "ui/wrap_option.h"

namespace textfit {
namespace {

// Lines may touch the edge by this much (rounding) before a cut is counted.
constexpr qreal kTolerance = 0.5;

// Start and length count UTF-16 units in Laid::text, not in the widget's caption, since mnemonic
// ampersands may be gone from it. Both rectangles start out relative to the text block, so a
// caller has to translate the two together.
struct Line {
    int start = 0;
    int length = 0;
    QRectF box;  // its glyphs' advances, ascent and descent, in the widget's coordinates
    QRectF ink;  // the outlines of its glyphs, likewise
};

struct Laid {
    QString text;  // as laid out: explicit line breaks are line separators
    QList<Line> lines;
};

// With neither mnemonic flag the text comes back unchanged, since an ampersand is then drawn as
// itself.
QString withoutMnemonics(QString text, int flags) {
    if (!(flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic))) return text;
    // A doubled ampersand stands for one drawn ampersand, so it is parked as character 1 while the
    // single ones are removed, then put back: "A && &B" becomes "A & B".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QChar(1), QLatin1Char('&'));
}

// A line can hold several glyph runs, for instance when a fallback font supplies some characters,
// so their rectangles are united. A line without glyphs gives a null rectangle, which later unions
// ignore.
QRectF boxOf(const QTextLine& line, const QTextLayout& layout) {
    QRectF box;
    for (const QGlyphRun& run : layout.glyphRuns(line.textStart(), line.textLength()))
        box = box.united(run.boundingRect());
    return box;
}

// Tighter than boxOf, which counts the full ascent and descent. It serves to tell whether two
// texts really touch when their boxes overlap.
QRectF inkOf(const QTextLine& line, const QTextLayout& layout) {
    QRectF ink;
    for (const QGlyphRun& run : layout.glyphRuns(line.textStart(), line.textLength())) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size(); ++i) {
            // An outline is relative to its glyph's own origin, so it is moved to the glyph's
            // position before it is united. A space has an empty outline and adds nothing.
            const QRectF outline = run.rawFont().pathForGlyph(glyphs[i]).boundingRect();
            if (!outline.isEmpty()) ink = ink.united(outline.translated(positions[i]));
        }
    }
    return ink;
}

// Lays a text out in lines as the text engine does for QPainter::drawText, with lines `width`
// wide when `wrap` is set, and returns them positioned from the top left of the block.
Laid layOutLines(const QString& text, const QFont& font, qreal width, QTextOption::WrapMode wrap,
                 bool wraps, qreal* height, QList<qreal>* advances) {
    Laid laid;
    laid.text = text;
    // QTextLayout starts a new line at a line separator, not at '\n'. The replacement is one
    // character for one, so positions in the text stay valid.
    laid.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid.text, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    // Without wrapping the line is made far wider than a caption, so only separators end it. With
    // wrapping, a negative width counts as 0.
    const qreal lineWidth = wraps ? qMax<qreal>(0, width) : 0x01000000;
    const qreal leading = QFontMetricsF(font).leading();
    qreal h = -leading;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(lineWidth);
        h += leading;
        h = qCeil(h);
        l.setPosition(QPointF(0, h));
        h += l.height();
    }
    layout.endLayout();
    // The glyphs are read only after endLayout, when every line has its final place. The advances
    // are appended in the same order as the lines, so one index serves both lists.
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine l = layout.lineAt(i);
        laid.lines << Line{l.textStart(), l.textLength(), boxOf(l, layout), inkOf(l, layout)};
        if (advances) *advances << l.horizontalAdvance();
    }
    if (height) *height = h;
    return laid;
}

// As QPainter::drawText(rect, flags, text) draws it.
Laid layOutAsDrawn(const QString& text, const QFont& font, const QRectF& r, int flags) {
    const bool wraps = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    qreal height = 0;
    QList<qreal> advances;
    Laid laid = layOutLines(
        withoutMnemonics(text, flags), font, r.width(),
        flags & Qt::TextWrapAnywhere ? QTextOption::WrapAnywhere : QTextOption::WordWrap, wraps,
        &height, &advances);
    // The offset goes negative when the block is taller than the rectangle, and that is how a
    // vertical cut shows up: a block 30 high centred in 20 gets -5 and spans -5 to 25. With
    // neither flag the block stays at the top.
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    for (int i = 0; i < laid.lines.size(); ++i) {
        qreal xoff = 0;
        if (flags & Qt::AlignRight)
            xoff = r.width() - advances[i];
        else if (flags & Qt::AlignHCenter)
            xoff = (r.width() - advances[i]) / 2;
        laid.lines[i].box.translate(r.x() + xoff, r.y() + yoff);
        laid.lines[i].ink.translate(r.x() + xoff, r.y() + yoff);
    }
    return laid;
}

QString px(qreal v) {
    return QString::number(v, 'f', 1);
}

// QFontInfo names the family actually found after substitution, which may differ from the one
// asked for. The size is the one the font was given.
QString fontName(const QFont& font) {
    return QStringLiteral("%1 %2pt%3")
        .arg(QFontInfo(font).family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral(" bold") : QString());
}

// Line breaks become slashes so that a finding stays on one line of the test's output.
QString shown(const QString& text) {
    QString one = text;
    one.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    one.replace(QChar::LineSeparator, QStringLiteral(" / "));
    return QStringLiteral("「%1」").arg(one);
}

// What is wrong with a laid-out text in its clip rectangle: lines reaching outside it (their
// advances, ascent and descent, where any glyph of the font may draw), breaks inside
// words. Empty when nothing is.
QStringList problems(const Laid& laid, const QRectF& clip, Breaks breaks,
                     const QString& logical = QString()) {
    QStringList found;
    QRectF lines;
    // The lines are judged as one block, so a text gives at most one cut finding however many of
    // its lines stick out.
    for (const Line& l : laid.lines) lines = lines.united(l.box);
    const QRectF allowed = clip.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    // A text without glyphs has an empty union and cannot be cut. With the tolerance, a line
    // ending at 100.4 in a box that ends at 100 passes, and one ending at 100.6 does not.
    if (!lines.isEmpty() && !allowed.contains(lines)) {
        found << QStringLiteral(
                     "cut: its lines span x %1..%2, y %3..%4 px, the box shows x "
                     "%5..%6, y %7..%8 (%9 line(s))")
                     .arg(px(lines.left()), px(lines.right()), px(lines.top()), px(lines.bottom()),
                          px(clip.left()), px(clip.right()), px(clip.top()), px(clip.bottom()))
                     .arg(laid.lines.size());
    }
    // The text as read, without the line separators, and where each line begins in it. A
    // widget that broke its text itself may have dropped the spaces at the breaks: its own text
    // is then the reading, and each line is found in it in turn.
    QString reading;
    // Where the second and later lines begin in the reading. The first line is left out because no
    // break comes before it.
    QList<int> starts;
    int from = 0;
    for (int i = 0; i < laid.lines.size(); ++i) {
        const Line& l = laid.lines[i];
        QString part = laid.text.mid(l.start, l.length);
        part.remove(QChar::LineSeparator);
        // Here the reading is the lines joined together, so a break written into the caption is
        // judged just like one made by wrapping.
        if (logical.isEmpty()) {
            if (i > 0) starts << reading.size();
            reading += part;
            continue;
        }
        // The search goes on from the end of the previous line, so a repeated word is found at its
        // next occurrence: for "東 東" drawn on two lines the second is found at 2, not at 0.
        // Trimming allows for spaces dropped at the break.
        const int at = logical.indexOf(part.trimmed(), from);
        // The later positions would mean nothing once a line is not found, so the word breaks are
        // not judged; a cut already found is still returned.
        if (at < 0) {
            found << QStringLiteral("draws a line 「%1」 that its text does not hold").arg(part);
            return found;
        }
        if (i > 0) starts << at;
        from = at + part.trimmed().size();
    }
    if (!logical.isEmpty()) reading = logical;
    // A caption of one character a line reads from top to bottom: its breaks are its layout.
    const bool vertical = std::all_of(laid.lines.begin(), laid.lines.end(),
                                      [](const Line& l) { return l.length <= 2; });
    // A length of 2 admits one character with its line separator. More than two lines are
    // required, so a caption of just two very short lines still has its break judged.
    if (vertical && laid.lines.size() > 2) starts.clear();
    for (int start : starts) {
        const QString why = breakInsideWord(reading, start, breaks);
        if (!why.isEmpty())
            found << QStringLiteral("breaks inside a word (%1 / %2): %3")
                         .arg(reading.left(start).trimmed(), reading.mid(start).trimmed(), why);
    }
    return found;
}

// The middle dot, 0x30FB, lies between the two ranges and is left out on purpose of the test: it
// separates katakana words and does not belong to one.
bool isKatakana(QChar c) {
    return (c.unicode() >= 0x30A1 && c.unicode() <= 0x30FA) || c.unicode() == 0x30FC;
}
// The limit takes in accented Latin letters and digits but keeps out kana and kanji, which
// isLetterOrNumber alone would accept.
bool isLatinWordCharacter(QChar c) {
    return c.unicode() < 0x250 && c.isLetterOrNumber();
}
// The middle dot and the equals sign each count in full and half width, as both separate the parts
// of foreign names written in Japanese.
bool isNameGap(QChar c) {
    return c.isSpace() || c == QChar(0x30FB) || c == QChar(0xFF65) || c == QLatin1Char('=') ||
           c == QChar(0xFF1D);
}

// No line may begin with these (closing marks, small kana, the long vowel mark) or end with
// an opening mark.
const QString kNoLineStart = QStringLiteral(
    "！？!?、。，．,.）)」』】・ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ");
const QString kNoLineEnd = QStringLiteral("（(「『【");

}  // namespace

// Tells why a line must not begin at this position, or returns an empty string when it may. The
// position is the index of the first character of the new line. The tests run from the general to
// the particular, and the first that applies decides.
QString breakInsideWord(const QString& text, int position, Breaks breaks) {
    if (position <= 0 || position >= text.size()) return QString();
    const QChar before = text[position - 1];
    const QChar after = text[position];
    // A space on either side settles the matter before the other rules, so a space next to a
    // bracket is accepted too.
    if (before.isSpace() || after.isSpace()) return QString();
    // The two rules on marks come before the look at the mode, so they hold for Breaks::Any as
    // well.
    if (kNoLineStart.contains(after)) return QStringLiteral("a line begins with %1").arg(after);
    if (kNoLineEnd.contains(before)) return QStringLiteral("a line ends with %1").arg(before);
    if (breaks == Breaks::Any) return QString();
    if (breaks == Breaks::Name) {
        // A name with gaps must break next to one; a name without gaps may break anywhere the
        // rules on marks allow. In アレクサンドル・プーシキン position 8 follows the middle dot and is
        // accepted, while position 10 lies between ー and シ and is reported.
        const bool hasGaps = std::any_of(text.begin(), text.end(), isNameGap);
        if (hasGaps && !isNameGap(before) && !isNameGap(after))
            return QStringLiteral("not at a gap of the name");
        return QString();
    }
    // Katakana and Latin runs are kept whole whatever the dictionary says of them. In 出題形式＆エリア変更
    // position 7 splits リ from ア and is reported here; position 8 lies between ア and 変 and goes on
    // to the dictionary.
    if (isKatakana(before) && isKatakana(after)) return QStringLiteral("inside a katakana word");
    if (isLatinWordCharacter(before) && isLatinWordCharacter(after))
        return QStringLiteral("inside a Latin word");
    // The dictionary words of ICU's Japanese word breaker.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getJapanese(), status));
    // A missing breaker becomes a finding, so the check cannot pass without having looked at the
    // words.
    if (U_FAILURE(status)) return QStringLiteral("ICU's word breaker is missing");
    const icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()),
                                     int32_t(text.size()));
    words->setText(unicode);
    // QString and ICU both count in UTF-16 units, so the position needs no conversion. In 中東地域合格！
    // position 5 falls between 合 and 格, inside a word, while position 2 is a boundary.
    if (!words->isBoundary(position)) return QStringLiteral("inside a dictionary word");
    return QString();
}

// The result is in the coordinates of the drawn area. To compare two labels, the caller first
// moves each result by its label's position. A text without outlines gives a null rectangle, which
// intersects nothing.
QRectF inkOf(const ui::DrawnText& drawn) {
    QRectF ink;
    for (const Line& l : layOutAsDrawn(drawn.text, drawn.font, drawn.area, drawn.flags).lines)
        ink = ink.united(l.ink);
    return ink;
}

// Duplicates are recognised before the context is added. A caption that fails in the same way for
// many countries is therefore listed once, with the context in which it was first seen.
void Findings::note(const QString& finding) {
    if (seen_.contains(finding)) return;
    seen_.insert(finding);
    list_ << (context_.isEmpty() ? finding : finding + QStringLiteral(" [%1]").arg(context_));
}

// The common path for text described by a DrawnText: it is laid out again and judged against its
// own area, then its font size is judged separately, so a text can be reported both as cut and as
// shrunk.
void Findings::checkDrawn(const ui::DrawnText& drawn, const QString& where, Breaks breaks,
                          const QString& logical) {
    if (drawn.text.isEmpty()) return;
    const Laid laid = layOutAsDrawn(drawn.text, drawn.font, drawn.area, drawn.flags);
    for (const QString& p : problems(laid, drawn.area, breaks, logical))
        note(QStringLiteral("%1: %2 (%3) %4")
                 .arg(where, shown(drawn.text), fontName(drawn.font), p));
    // The small allowance keeps a size computed in floating point from failing when it is meant to
    // be exactly the limit.
    if (drawn.font.pointSizeF() < kReadablePoints - 0.001)
        note(QStringLiteral("%1: %2 shrunk to %3, below %4 pt")
                 .arg(where, shown(drawn.text), fontName(drawn.font))
                 .arg(kReadablePoints));
}

namespace {

// The rectangle QLabel draws its text in.
QRect labelTextRect(const QLabel* label) {
    QRect cr = label->contentsRect();
    const int m = label->margin();
    cr.adjust(m, m, -m, -m);
    int indent = label->indent();
    // A negative indent means automatic: half the width of an x, but only for a label with a
    // frame. An x 7 px wide gives 3. Without a frame the value stays negative and no indent is
    // applied.
    if (indent < 0 && label->frameWidth())
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        // The indent moves only the edges the text is aligned to, so centred text keeps the full
        // width.
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft) cr.setLeft(cr.left() + indent);
        if (align & Qt::AlignRight) cr.setRight(cr.right() - indent);
        if (align & Qt::AlignTop) cr.setTop(cr.top() + indent);
        if (align & Qt::AlignBottom) cr.setBottom(cr.bottom() - indent);
    }
    return cr;
}

// Rebuilds the option the button would hand to its style, since initStyleOption is protected. The
// style works out the contents rectangle from it, so a state left out here could shift the
// measured area.
QStyleOptionButton buttonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
        if (push->menu()) option.features |= QStyleOptionButton::HasMenu;
    }
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    return option;
}

// Puts a plain Qt widget in the same form that the widgets fitting their own text report, so
// checkDrawn can judge both.
ui::DrawnText asDrawn(const QRect& area, const QWidget* w, const QString& text, int flags) {
    return ui::DrawnText{area, w->font(), text, flags};
}

}  // namespace

// The first matching class decides, so widgets that report their own drawn text are tested before
// the plain Qt classes. A widget of no listed class yields no finding, which lets checkWindow pass
// containers in. The control must not be null.
void Findings::checkControl(QWidget* control, const QString& where, Breaks breaks) {
    const QString at = where + QStringLiteral(" / ") + control->objectName();
    if (auto* fitting = qobject_cast<ui::FittingLabel*>(control)) {
        // The widget's own text goes along as the reading, because the drawn text may already hold
        // line breaks put in to make it fit.
        checkDrawn(fitting->drawnText(), at, breaks, fitting->text());
    } else if (auto* wrap = qobject_cast<ui::WrapButton*>(control)) {
        checkDrawn(wrap->drawnText(), at, breaks, wrap->text());
    } else if (auto* wrapOption = qobject_cast<ui::WrapOption*>(control)) {
        checkDrawn(wrapOption->drawnText(), at, breaks, wrapOption->text());
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text().isEmpty()) return;
        // visualAlignment turns left and right round for a right-to-left layout. No mnemonic flag
        // is set, so an ampersand is measured as a drawn character.
        const int flags =
            int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())) |
            (label->wordWrap() ? Qt::TextWordWrap : 0);
        checkDrawn(asDrawn(labelTextRect(label), label, label->text(), flags), at, breaks);
    } else if (auto* push = qobject_cast<QPushButton*>(control)) {
        const QStyleOptionButton option = buttonOption(push);
        const QRect area =
            push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        checkDrawn(asDrawn(area, push, push->text(), Qt::AlignCenter | Qt::TextShowMnemonic), at,
                   breaks);
    } else if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control)) {
        auto* button = static_cast<QAbstractButton*>(control);
        const QStyleOptionButton option = buttonOption(button);
        const auto element = qobject_cast<QRadioButton*>(control) ? QStyle::SE_RadioButtonContents
                                                                  : QStyle::SE_CheckBoxContents;
        const QRect area = button->style()->subElementRect(element, &option, button);
        checkDrawn(asDrawn(area, button, button->text(),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic),
                   at, breaks);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // In the other echo modes the text itself is not what appears, so measuring it would prove
        // nothing.
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) return;
        // As QLineEdit::paintEvent places its one line: the frame's contents, the text margins,
        // two pixels on either side, the line centred vertically; it starts at the left.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(
                                                  QStyle::PM_DefaultFrameWidth, &option, edit)
                                            : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
        option.features = QStyleOptionFrame::None;
        QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        r = r.marginsRemoved(edit->textMargins());
        const QFontMetrics fm(edit->font());
        const Qt::Alignment align =
            QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
        int top = r.y() + (r.height() - fm.height() + 1) / 2;
        if (align & Qt::AlignTop) top = r.y() + 1;
        if (align & Qt::AlignBottom) top = r.bottom() - fm.height();
        const QRect lineRect(r.x() + 2, top, r.width() - 4, fm.height());
        qreal height = 0;
        QList<qreal> advances;
        Laid laid = layOutLines(edit->text(), edit->font(), 0, QTextOption::NoWrap, false, &height,
                                &advances);
        qreal x = lineRect.x();
        // Alignment applies only when the line fits; a longer one starts at the left, so its whole
        // excess shows on the right. The first advance exists because empty text has already
        // returned.
        if (advances[0] <= lineRect.width()) {
            if (align & Qt::AlignHCenter) x += (lineRect.width() - advances[0]) / 2;
            if (align & Qt::AlignRight) x += lineRect.width() - advances[0];
        }
        laid.lines[0].box.translate(x, lineRect.y());
        laid.lines[0].ink.translate(x, lineRect.y());
        // The clip is the contents rectangle, not the line's: the two pixels on either side place
        // the text but do not cut it.
        for (const QString& p : problems(laid, r, breaks))
            note(QStringLiteral("%1: %2 (%3) %4")
                     .arg(at, shown(edit->text()), fontName(edit->font()), p));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Each entry as the closed box shows it once chosen. (The open list is as wide as its
        // longest entry: Qt widens the popup to its contents in this style.)
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect field =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .adjusted(1, 0, -1, 0);
        // Every entry is tried without changing the current choice, so the check sets off no
        // selection signals.
        for (int i = 0; i < combo->count(); ++i)
            checkDrawn(asDrawn(field, combo, combo->itemText(i), Qt::AlignLeft | Qt::AlignVCenter),
                       at + QStringLiteral(" (chosen)"), breaks);
    }
}

// Rows are measured by the view's own size hint, not by their glyphs, so what the delegate adds
// around the text counts too. A widget that is not an item view is passed over without a finding.
void Findings::checkList(QWidget* widget, const QString& where) {
    auto* list = qobject_cast<QAbstractItemView*>(widget);
    if (!list || !list->model()) return;
    const QRect viewport = list->viewport()->rect();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString text = index.data().toString();
        const int need = list->sizeHintForIndex(index).width();
        // The rectangle is relative to the viewport at the present scroll position, so the list
        // should stand at its top. A row that could only be reached by scrolling is reported.
        const QRect at = list->visualRect(index);
        if (need > viewport.width())
            note(QStringLiteral("%1: %2 needs %3 px, the list is %4 px wide")
                     .arg(where, shown(text))
                     .arg(need)
                     .arg(viewport.width()));
        if (at.bottom() > viewport.bottom())
            note(QStringLiteral("%1: %2 lies below the list's end (%3 of %4 px)")
                     .arg(where, shown(text))
                     .arg(at.bottom())
                     .arg(viewport.bottom()));
    }
}

void Findings::checkPlainText(QPlainTextEdit* view, const QString& where) {
    const QString at = where + QStringLiteral(" / ") + view->objectName();
    const QString text = view->toPlainText();
    if (text.isEmpty()) return;
    // The view's wrapped lines from its top left, its document margin in; a vertical scroll bar
    // would take its width away, so the whole view's width is the most the lines get.
    const QRect viewport = view->viewport()->geometry();
    const qreal margin = view->document()->documentMargin();
    qreal height = 0;
    // Newlines in the text become forced line breaks inside layOutLines, and the document margin
    // is taken off on both sides. No advances are needed, as the lines all start at the left.
    Laid laid = layOutLines(text, view->font(), viewport.width() - 2 * margin,
                            QTextOption::WrapMode(view->wordWrapMode()),
                            view->lineWrapMode() != QPlainTextEdit::NoWrap, &height, nullptr);
    // The viewport's geometry is in the view's coordinates, so the lines are moved there to share
    // one system with the clip rectangle.
    for (Line& l : laid.lines) {
        l.box.translate(viewport.x() + margin, viewport.y() + margin);
        l.ink.translate(viewport.x() + margin, viewport.y() + margin);
    }
    // Breaks::Any lets running text wrap inside words, but the rules on marks at line starts and
    // ends still hold. Text that would need scrolling is reported as cut.
    for (const QString& p : problems(laid, viewport, Breaks::Any))
        note(QStringLiteral("%1: %2 (%3) %4").arg(at, shown(text), fontName(view->font()), p));
}

// Goes through all descendants, not just direct children. Widgets listed in `apart` are left for
// the caller to check under another rule, as the certificate test does for the learner's name.
void Findings::checkWindow(QWidget* window, const QString& where, const QList<QWidget*>& apart) {
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the child would show if the window did, so pages hidden inside
        // the window are skipped even when the window is open. A child that is a window of its own
        // is not part of this one's layout.
        if (!child->isVisibleTo(window) || child->isWindow() || apart.contains(child)) continue;
        checkControl(child, where);
    }
}

}  // namespace textfit
