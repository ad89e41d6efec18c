// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-written: no well-kept C++ library reads RTF. See rtf_reader.h for what is understood.

#include "rules/rtf_reader.h"

#include <QStringDecoder>
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rules {

namespace {

// Deeper nesting than any editor writes is not pushed; such groups share the deepest state, so
// memory stays bounded on hostile input.
constexpr std::size_t kMaxDepth = 512;
// Digits stop being added once a parameter reaches this, so the largest possible value is
// 99,999,999,999. A digit run of any length thus cannot overflow the 64-bit number.
constexpr long long kParameterCap = 10'000'000'000LL;

// Decides what a group's content is used for: output text, font definitions, or nothing.
enum class Destination { Text, FontTable, Skip };

// The state that an opening brace saves and the matching closing brace restores. The font table
// and the document's code page are kept in Parser instead, because they must outlive the group
// that sets them.
struct GroupState {
    Destination destination = Destination::Text;
    int fallbackLength = 1;  // \ucN
    int font = -1;           // \fN in force; -1: the default font
};

// Groups that hold no document text.
constexpr std::string_view kSkippedDestinations[] = {
    "colortbl",
    "stylesheet",
    "info",
    "pict",
    "object",
    "objdata",
    "fldinst",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "footnote",
    "listtable",
    "listoverridetable",
    "revtbl",
    "rsidtbl",
    "xmlnstbl",
    "themedata",
    "colorschememapping",
    "datastore",
    "latentstyles",
    "generator",
    "filetbl",
    "nonshppict",
    "private",
};

struct Symbol {
    std::string_view word;
    char16_t character;
};
constexpr Symbol kSymbols[] = {
    {"emdash", u'\u2014'},    {"endash", u'\u2013'},  {"bullet", u'\u2022'},
    {"lquote", u'\u2018'},    {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'},
    {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'},
};

// The code page that a font's \fcharsetN stands for; 0 means the document's own.
int codepageOfCharset(long long charset) {
    switch (charset) {
        case 0:
            return 1252;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

// Qt's converter names. Shift-JIS must be asked for by this name: the enum lookup of
// QStringConverter does not know it.
QByteArray codecName(int codepage) {
    switch (codepage) {
        case 932:
            return "Shift_JIS";
        case 936:
            return "GBK";
        case 949:
            return "windows-949";
        case 950:
            return "Big5";
        case 10000:
            return "macintosh";
        case 437:
            return "IBM437";
        case 850:
            return "IBM850";
        default:
            // Code page 1252 becomes "windows-1252". A name for which Qt has no converter gives an
            // invalid decoder, which flush() replaces with Latin-1.
            return "windows-" + QByteArray::number(codepage);
    }
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Returns -1 for anything that is no hex digit, which the escape reader uses as its stop test.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Single-use reader over the bytes, which must outlive it since only a reference is held. run()
// sends braces to the group stack, backslashes to controlSequence() and other bytes to textByte().
// Raw bytes wait in pending_ until flush() decodes them; whatever writes a finished character
// flushes first, so the output keeps the document's order.
class Parser {
  public:
    Parser(const QByteArray& bytes, qsizetype start) : in_(bytes), pos_(start) {}

    QString run() {
        out_.reserve(in_.size());
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
                case '{':
                    fallbackLeft_ = 0;
                    openGroup();
                    break;
                case '}':
                    fallbackLeft_ = 0;
                    closeGroup();
                    break;
                case '\\':
                    controlSequence();
                    break;
                // Bare line breaks only lay out the source. They are neither text nor counted as
                // fallback characters.
                case '\r':
                case '\n':
                    break;
                default:
                    if (!consumeFallback()) textByte(c);
            }
        }
        // Must come before the check below, or text still waiting after the last \par would be
        // missed and the wrong character chopped.
        flush();
        // Drops the break of a \par that nothing follows: "a\par b\par" first gives "a", LF, "b",
        // LF and ends as "a", LF, "b". Only one break goes, so an empty last paragraph before it
        // survives.
        if (endOfLastParagraph_ == out_.size() && !out_.isEmpty()) out_.chop(1);
        replaceLoneSurrogates();
        return out_;
    }

  private:
    void openGroup() {
        // Groups past the limit are counted, so that their closing braces are matched off in
        // closeGroup() and do not pop an outer group too early.
        if (groups_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        groups_.push_back(state_);
    }

    void closeGroup() {
        if (overflow_ > 0) {
            --overflow_;
        } else if (!groups_.empty()) {
            // Undoes the font, the fallback length and the destination set inside the group.
            // Waiting bytes need no flush here, since textByte() compares code pages before adding
            // to them.
            state_ = groups_.back();
            groups_.pop_back();
        }
        // A brace that closes nothing is damage; the text after it is still read.
    }

    // A character of a \uN fallback, which Unicode-aware readers leave out.
    bool consumeFallback() {
        if (fallbackLeft_ == 0) return false;
        --fallbackLeft_;
        return true;
    }

    void controlSequence() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++pos_;
        if (c == '\'') {
            // A half escape (one hex digit) is dropped rather than read as text.
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
                value = value * 16 + hexValue(in_[pos_++]);
                ++digits;
            }
            // A whole escape counts as one fallback character. \'e9 gives 14 * 16 + 9 = 233,
            // passed on as a raw byte to be decoded later with its neighbours.
            if (digits == 2 && !consumeFallback()) textByte(char(value));
            return;
        }
        // A control symbol inside a fallback counts as one character and has no other effect.
        if (consumeFallback()) return;
        switch (c) {
            case '\\':
            case '{':
            case '}':
                textByte(c);
                break;
            case '~':
                put(u'\u00A0');
                break;
            case '_':
                put(u'\u2011');
                break;
            case '*':
                // Skips the rest of the group, even when the word after \* is a known one; the
                // closing brace brings the old destination back.
                state_.destination = Destination::Skip;
                break;
            case '\r':
            case '\n':
                // A backslash before a line break means \par. With CR LF, the CR makes the
                // paragraph and run() passes over the LF, so there is one break, not two.
                paragraph();
                break;
            default:
                break;  // \- (optional hyphen), \: and unknown symbols carry no text
        }
    }

    void controlWord() {
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
        const std::string_view word(in_.constData() + start, std::size_t(pos_ - start));

        bool hasParameter = false;
        bool negative = false;
        long long parameter = 0;
        // The minus belongs to the word only when a digit follows; otherwise it stays in the input
        // and is read as text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            hasParameter = true;
            if (parameter < kParameterCap) parameter = parameter * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative) parameter = -parameter;
        // One space ends the word and is part of it. A second space is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;

        if (word == "bin") {
            // Binary data is skipped whatever the state, or its bytes would be read as RTF.
            const qsizetype length = hasParameter && parameter > 0 ? qsizetype(parameter) : 0;
            // Cut to the bytes that remain, so an overlong length ends the reading instead of
            // running past the buffer. The word and its data together count as one fallback
            // character.
            pos_ += std::min(length, in_.size() - pos_);
            consumeFallback();
            return;
        }
        if (consumeFallback()) return;
        handleWord(word, hasParameter, parameter);
    }

    void handleWord(std::string_view word, bool hasParameter, long long parameter) {
        if (state_.destination == Destination::Skip) return;
        // Tested before the font table, so that a skipped destination nested inside the table is
        // left out as well.
        if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
            std::end(kSkippedDestinations)) {
            state_.destination = Destination::Skip;
            return;
        }
        if (state_.destination == Destination::FontTable) {
            fontTableWord(word, parameter);
            return;
        }
        if (word == "fonttbl") {
            state_.destination = Destination::FontTable;
        } else if (word == "par") {
            paragraph();
        } else if (word == "line") {
            put(u'\n');
        } else if (word == "tab" || word == "cell" || word == "nestcell") {
            // A table cell ends with a tab, so that the cells of a row stay apart.
            put(u'\t');
        } else if (word == "row") {
            // Cells "a" and "b" come out as "a", tab, "b", tab, LF.
            paragraph();
        } else if (word == "u") {
            if (!hasParameter) return;
            codeUnit(parameter);
            fallbackLeft_ = state_.fallbackLength;
        } else if (word == "uc") {
            state_.fallbackLength = int(std::clamp(parameter, 0LL, 255LL));
        } else if (word == "f") {
            // The limits keep the value within an int; any negative number becomes -1, the default
            // font.
            state_.font = int(std::clamp(parameter, -1LL, 1LL << 30));
        } else if (word == "deff") {
            defaultFont_ = int(std::clamp(parameter, -1LL, 1LL << 30));
        } else if (word == "ansi") {
            documentCodepage_ = 1252;
        } else if (word == "mac") {
            documentCodepage_ = 10000;
        } else if (word == "pc") {
            documentCodepage_ = 437;
        } else if (word == "pca") {
            documentCodepage_ = 850;
        } else if (word == "ansicpg") {
            // A number outside this range leaves the earlier code page in force.
            if (parameter > 0 && parameter < 100000) documentCodepage_ = int(parameter);
        } else {
            // A word that matches nothing here is ignored, and the text after it is still read.
            for (const Symbol& s : kSymbols) {
                if (word == s.word) {
                    put(s.character);
                    return;
                }
            }
        }
    }

    void fontTableWord(std::string_view word, long long parameter) {
        if (word == "f") {
            // The \fcharset and \cpg words that follow apply to this font until the next \f.
            fontBeingDefined_ = int(std::clamp(parameter, -1LL, 1LL << 30));
        } else if (word == "fcharset") {
            // An unknown charset stores 0, which currentCodepage() treats as no code page of its
            // own. When a font has both \fcharset and \cpg, the later one wins.
            fontCodepage_[fontBeingDefined_] = codepageOfCharset(parameter);
        } else if (word == "cpg") {
            if (parameter > 0 && parameter < 100000)
                fontCodepage_[fontBeingDefined_] = int(parameter);
        }
    }

    int currentCodepage() const {
        // The group's font comes first, then the document's default font; if that font has no
        // usable code page, the document's own applies.
        const int font = state_.font >= 0 ? state_.font : defaultFont_;
        const auto it = fontCodepage_.find(font);
        if (it != fontCodepage_.end() && it->second > 0) return it->second;
        return documentCodepage_;
    }

    // Code-page bytes are gathered and decoded together, since a double-byte character comes
    // as two bytes (two \'hh escapes, or an escape and a plain character).
    void textByte(char byte) {
        if (state_.destination != Destination::Text) return;
        if (byte == '\0') return;
        if (byte == '\t') {
            put(u'\t');
            return;
        }
        const int codepage = currentCodepage();
        // Bytes of two code pages cannot be decoded together, so the old run is decoded before
        // pendingCodepage_ changes.
        if (!pending_.isEmpty() && codepage != pendingCodepage_) flush();
        pendingCodepage_ = codepage;
        pending_.append(byte);
    }

    void flush() {
        if (pending_.isEmpty()) return;
        // One decoder is kept per code page. Being stateless, it carries no half character from
        // one run into the next.
        auto it = decoders_.find(pendingCodepage_);
        if (it == decoders_.end()) {
            it = decoders_
                     .try_emplace(pendingCodepage_, codecName(pendingCodepage_).constData(),
                                  QStringConverter::Flag::Stateless)
                     .first;
        }
        if (it->second.isValid())
            out_ += it->second.decode(pending_);
        else
            out_ += QString::fromLatin1(pending_);
        pending_.clear();
    }

    void put(char16_t character) {
        if (state_.destination != Destination::Text) return;
        // Waiting bytes stand before this character in the document, so they must reach the output
        // first.
        flush();
        out_.append(QChar(character));
    }

    void paragraph() {
        // Tested here as well as in put(), so that a paragraph in a skipped group does not move
        // the end mark that run() compares with.
        if (state_.destination != Destination::Text) return;
        put(u'\n');
        endOfLastParagraph_ = out_.size();
    }

    // \uN is a signed 16-bit value; characters beyond U+FFFF come as two of them.
    void codeUnit(long long value) {
        if (state_.destination != Destination::Text) return;
        if (value < 0) value += 0x10000;
        if (value == 0) return;
        flush();
        if (value > 0 && value <= 0xFFFF) {
            out_.append(QChar(char16_t(value)));
        } else if (value > 0xFFFF && value <= 0x10FFFF) {
            const char32_t c = char32_t(value);
            out_ += QString::fromUcs4(&c, 1);
        } else {
            out_.append(QChar::ReplacementCharacter);
        }
    }

    void replaceLoneSurrogates() {
        for (qsizetype i = 0; i < out_.size(); ++i) {
            const QChar c = out_[i];
            if (c.isHighSurrogate() && i + 1 < out_.size() && out_[i + 1].isLowSurrogate()) {
                // Steps over the second half of a valid pair, which would otherwise be taken for a
                // lone one and replaced.
                ++i;
            } else if (c.isSurrogate()) {
                out_[i] = QChar::ReplacementCharacter;
            }
        }
    }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    std::vector<GroupState> groups_;
    std::size_t overflow_ = 0;
    GroupState state_;
    int fallbackLeft_ = 0;

    int documentCodepage_ = 1252;
    int defaultFont_ = -1;
    int fontBeingDefined_ = -1;
    std::unordered_map<int, int> fontCodepage_;
    std::unordered_map<int, QStringDecoder> decoders_;

    QByteArray pending_;
    int pendingCodepage_ = 0;
    QString out_;
    // Length of out_ just after the latest paragraph break; -1, which no length equals, until
    // there is one.
    qsizetype endOfLastParagraph_ = -1;
};

// Where the document begins: after a UTF-8 byte-order mark, which some editors put before it
// and which is no text of the document, and blanks. -1 when the bytes do not start RTF.
qsizetype documentStart(const QByteArray& bytes) {
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // The position returned is that of the opening brace, so the parser opens the document's group
    // like any other.
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf") ? i : -1;
}

}  // namespace

RtfText readRtf(const QByteArray& bytes) {
    RtfText result;
    const qsizetype start = documentStart(bytes);
    if (start < 0) return result;
    result.isRtf = true;
    result.text = Parser(bytes, start).run();
    return result;
}

}  // namespace rules
