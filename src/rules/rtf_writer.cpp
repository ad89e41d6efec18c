// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-written: no well-kept C++ library writes RTF. See rtf_writer.h for what is written.

#include "rules/rtf_writer.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <unordered_map>

namespace rules {

namespace {

// Declares code page 932 for the document and its one font, so that old readers decode the
// fallback bytes as Shift-JIS.
constexpr char kHeader[] =
    "{\\rtf1\\ansi\\ansicpg932\\deff0\\uc1"
    "{\\fonttbl{\\f0\\fnil\\fcharset128 IPAGothic;}}\n"
    "\\pard\\plain\\f0 ";
constexpr QByteArrayView kHeaderView(kHeader);

// How every document ends: the last paragraph's mark and the document's brace.
constexpr QByteArrayView kClosing("\\par\n}\n");

class Writer {
  public:
    QByteArray run(const QString& text) {
        out_.reserve(text.size() * 2 + 128);
        out_ += kHeader;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const char16_t u = c.unicode();
            if (u == '\n') {
                out_ += "\\par\n";
            } else if (u == '\t') {
                out_ += "\\tab ";
            } else if (u == '\\' || u == '{' || u == '}') {
                out_ += '\\';
                out_ += char(u);
            } else if (u >= 0x20 && u < 0x7F) {
                out_ += char(u);
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // One '?' stands for the whole pair in code-page readers.
                codeUnit(u, "?");
                codeUnit(text[++i].unicode(), QByteArray());
                out_ += ' ';  // ends the \uN that has no fallback
            } else {
                codeUnit(u, shiftJisFallback(c));
            }
        }
        // The last line is a paragraph too; readers take a final \par as its end.
        out_.append(kClosing);
        return out_;
    }

  private:
    // \ucN counts the fallback in bytes, each written as one \'hh escape ('?' as itself).
    void codeUnit(char16_t unit, const QByteArray& fallback) {
        if (fallback.size() != fallbackLength_) {
            fallbackLength_ = int(fallback.size());
            out_ += "\\uc" + QByteArray::number(fallbackLength_);
        }
        out_ += "\\u" + QByteArray::number(qint16(unit));
        for (const char b : fallback) {
            if (b == '?')
                out_ += '?';
            else
                out_ += "\\'" + QByteArray::number(uchar(b), 16).rightJustified(2, '0');
        }
    }

    // The character's Shift-JIS bytes, or '?' when it has none that reads back as the same
    // character. Each character is converted by a fresh converter, because Qt's ICU-backed
    // encoder keeps failing after its first unmappable character, even after resetState(); the
    // cache keeps that cheap, a log having few distinct characters.
    const QByteArray& shiftJisFallback(QChar c) {
        auto it = fallbacks_.find(c.unicode());
        if (it != fallbacks_.end()) return it->second;
        const QString one(c);
        QStringEncoder encoder("Shift_JIS", QStringConverter::Flag::Stateless);
        QByteArray bytes = encoder.encode(one);
        QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
        if (encoder.hasError() || bytes.isEmpty() || decoder.decode(bytes) != one)
            bytes = QByteArrayLiteral("?");
        return fallbacks_.emplace(c.unicode(), std::move(bytes)).first->second;
    }

    std::unordered_map<char16_t, QByteArray> fallbacks_;
    QByteArray out_;
    int fallbackLength_ = 1;
};

// Whether the bytes are a document as writeRtf writes it: its header, paragraphs that open no
// group and hold no binary data, and its closing. Text written in place of the closing then
// reads as the continuation of the old text.
bool isWriterDocument(const QByteArray& bytes) {
    if (bytes.size() < kHeaderView.size() + kClosing.size() || !bytes.startsWith(kHeaderView) ||
        !bytes.endsWith(kClosing))
        return false;
    const QByteArrayView body(bytes.constData() + kHeaderView.size(),
                              bytes.size() - kHeaderView.size() - kClosing.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '{' || c == '}') return false;
        if (c == '\\') {
            if (++i == body.size()) return false;  // would escape the closing's backslash
            if (body.sliced(i).startsWith("bin")) return false;
        }
    }
    return true;
}

}  // namespace

QByteArray writeRtf(const QString& text) {
    return Writer().run(text);
}

// The new text starts by declaring the fallback length that a fresh writer assumes (\uc1),
// since the old text may have left another in force.
std::optional<RtfContinuation> continueRtf(const QByteArray& document, const QString& text) {
    if (!isWriterDocument(document)) return std::nullopt;
    return RtfContinuation{document.size() - kClosing.size(),
                           "\\uc1 " + writeRtf(text).sliced(kHeaderView.size())};
}

}  // namespace rules
