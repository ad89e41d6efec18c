// SPDX-License-Identifier: GPL-3.0-or-later
// Reading RTF as editors write it, surviving damaged RTF, and the writer's documents reading
// back to exactly their text for Unicode-aware and code-page readers alike.

#include <QRegularExpression>
#include <QtTest>

#include "rules/grade_record.h"
#include "rules/rtf_reader.h"
#include "rules/rtf_writer.h"

namespace {

// A refused document gives a marker instead of its empty text, so it cannot pass where an empty
// text is expected, as in the "empty" round trip.
QString readText(const QByteArray& rtf) {
    const rules::RtfText result = rules::readRtf(rtf);
    if (!result.isRtf) return QStringLiteral("<not RTF>");
    return result.text;
}

}  // namespace

// Reading is checked by rows of bytes and expected text, writing by passing writeRtf's bytes back
// through the same reader. The row helpers stand above the private slots, because Qt Test would
// run a slot as a test of its own.
class TestRtf : public QObject {
    Q_OBJECT

    // Rows of (rtf, text) for readsText, one group each.
    static void codePageRows() {
        // As a Japanese desktop's rich-text control saves a log: font name in Shift-JIS too.
        QTest::newRow("ansicpg932")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1033\\deflangfe1041{\\fonttbl"
                   "{\\f0\\fswiss\\fprq2\\fcharset128 \\'82\\'6c\\'82\\'72 UI Gothic;}}\r\n"
                   "\\viewkind4\\uc1\\pard\\lang1041\\f0\\fs18 \\par \\'91\\'be\\'98\\'59"
                   "\\tab 2024/03/07\\tab 9:05:07\\par\r\n\\tab \\'83\\'41\\'83\\'57\\'83\\'41"
                   "  $$$$$\\par\r\n}\r\n")
            << QStringLiteral("\n太郎\t2024/03/07\t9:05:07\n\tアジア  $$$$$");
        // The bytes 83 41 make ア, with 41 written as the letter A, and 95 5C make 表, with 5C
        // written as an escaped backslash. A lead byte must therefore wait for its partner even
        // when that is not a hex escape.
        QTest::newRow("trail byte written as a plain character")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'83A\\'95\\\\\\'83\\'41}")
            << QStringLiteral("ア表ア");
        // The closing brace brings back font 0, so the last E9 is é again. Under font 1's
        // Shift-JIS it would be a lead byte waiting for a second one.
        QTest::newRow("font charsets without a document code page")
            << QByteArray(
                   "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times;}"
                   "{\\f1\\fnil\\fcharset128 Gothic;}}\\f0 caf\\'e9 {\\f1 \\'91\\'be}"
                   " \\'e9}")
            << QStringLiteral("café 太 é");
        // Here a semicolon alone ends a font's entry. Font 1 names no charset and must not inherit
        // 128 from font 0, or E0 would be taken for a lead byte instead of à.
        QTest::newRow("font table without inner groups")
            << QByteArray(
                   "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil\\fcharset128 A;\\f1\\fnil B;}"
                   "\\f0\\'82\\'a0\\f1\\'e0}")
            << QStringLiteral("あà");
    }

    static void unicodeRows() {
        QTest::newRow("uc2 skips both Shift-JIS bytes")
            << QByteArray("{\\rtf1\\uc2\\u22826\\'91\\'be\\u37070\\'98\\'59!}")
            << QStringLiteral("太郎!");
        QTest::newRow("default uc1")
            << QByteArray("{\\rtf1 \\u233?t\\u233?}") << QStringLiteral("été");
        // Values are signed 16-bit numbers: -248 + 65536 = 65288, which is U+FF08.
        QTest::newRow("negative value") << QByteArray("{\\rtf1\\u-248?x}") << QStringLiteral("（x");
        // The halves are D842 and DFB7, together U+20BB7. The fallback between them must be
        // skipped without parting the pair.
        QTest::newRow("surrogate pair")
            << QByteArray("{\\rtf1\\u-10174?\\u-8265?x}") << QStringLiteral("𠮷x");
        // With no fallback to skip, the space only ends the control word and is not text.
        QTest::newRow("uc0 then a space delimiter")
            << QByteArray("{\\rtf1\\uc0\\u12354 \\u12356 x}") << QStringLiteral("あいx");
        QTest::newRow("uc is scoped to its group")
            << QByteArray("{\\rtf1{\\uc2\\u12354\\'82\\'a0}\\u12356?}") << QStringLiteral("あい");
        // Three fallback characters are announced but only one comes before the brace. Skipping on
        // would swallow the x and upset the nesting.
        QTest::newRow("fallback ends at a brace")
            << QByteArray("{\\rtf1\\uc3\\u12354?{x}}") << QStringLiteral("あx");
        // The whole control word counts as the one fallback character, so it is skipped and makes
        // no line break.
        QTest::newRow("fallback control word is not obeyed")
            << QByteArray("{\\rtf1\\u12354\\par x}") << QStringLiteral("あx");
        // Trimmed from an office suite's export: positive values above 32767, \'3f fallbacks,
        // starred tables, a paragraph of spaces in a group of its own.
        QTest::newRow("office suite export")
            << QByteArray(
                   "{\\rtf1\\ansi\\deff3\\adeflang1025\r\n{\\fonttbl{\\f0\\froman\\fprq2"
                   "\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}}\r\n"
                   "{\\stylesheet{\\s0\\snext0\\rtlch\\af6\\afs24\\alang1081 \\ltrch\\lang1033"
                   "\\hich\\af3\\loch\\f3\\fs24 Normal;}\r\n}{\\*\\generator Suite/7.4}{\\info"
                   "{\\creatim\\yr0\\mo0\\dy0\\hr0\\min0}}{\\*\\userprops}\\deftab709\r\n"
                   "{\\*\\pgdsctbl\r\n{\\pgdsc0\\pgdscuse451 Default Page Style;}}\r\n"
                   "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain \\s20\\rtlch\\af5\\afs20 \\ltrch"
                   "\\loch\r\n\r\n\\par \\pard\\plain \\s20\\ltrpar{\\dbch\r\n\\u22826\\'3f"
                   "\\u37070\\'3f }{\\loch\r\n\\{x\\}\\\\\\tab 9:05:07}\r\n\\par \\pard\\plain "
                   "\\s20\\ltrpar{\r\n  }{\\dbch\r\n\\u65393\\'3f\\u8364\\'80}\r\n\\par }")
            << QStringLiteral("\n太郎 {x}\\\t9:05:07\n  ｱ€");
        QTest::newRow("lone surrogate")
            << QByteArray("{\\rtf1\\u-10174?a}") << QStringLiteral("\uFFFDa");
    }

    static void breakEscapeAndDestinationRows() {
        QTest::newRow("escapes and breaks")
            << QByteArray("{\\rtf1 a\\\\b\\{c\\}\\line d\\tab e\\par f}")
            << QStringLiteral("a\\b{c}\nd\te\nf");
        // The last \par closes its paragraph without starting another, so two of them give one
        // line break.
        QTest::newRow("final par ends the last paragraph")
            << QByteArray("{\\rtf1 a\\par\\par }") << QStringLiteral("a\n");
        QTest::newRow("backslash newline is a par")
            << QByteArray("{\\rtf1 a\\\nb}") << QStringLiteral("a\nb");
        QTest::newRow("raw line breaks are not text")
            << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
        // Table and starred groups give no text at any depth, while a field's result does. \bin6
        // takes the next six bytes raw, }{\x{} here, so their braces must not count. The two
        // braces after them close the picture groups, and "end" is text again.
        QTest::newRow("nested destinations")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 0}Arial;}}{\\colortbl;\\red0\\green0"
                   "\\blue0;}{\\stylesheet{\\s0 Normal;}{\\s1{\\*\\keycode x}Heading;}}"
                   "{\\info{\\title T}{\\author A}}{\\*\\generator W;}"
                   "{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'01\\u-3913 ?;}}}}"
                   "\\pard one {\\b two}{\\*\\unknown three}"
                   "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}"
                   "{\\header hdr}{\\pict\\pngblip 89504e47}"
                   "{\\*\\shppict{\\pict\\bin6 }{\\x{}}}end}")
            << QStringLiteral("one twolinkend");
        // A table as a word processor writes it: each cell ends with a tab, each row with a
        // line break, so the row 日本 | 東京 does not run into the paragraph after it.
        QTest::newRow("table cells and rows")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 G;}}\\f0"
                   "\\trowd\\cellx2000\\cellx4000\\pard\\intbl \\'93\\'fa\\'96\\'7b\\cell "
                   "\\'93\\'8c\\'8b\\'9e\\cell\\row\\pard \\'91\\'e8\\par}")
            << QStringLiteral("日本\t東京\t\n題");
        QTest::newRow("byte-order mark before the document")
            << QByteArray("\xEF\xBB\xBF{\\rtf1 a\\par b}") << QStringLiteral("a\nb");
        // \~ is a no-break space, and \- marks only a possible hyphen, so it leaves nothing
        // between c and d.
        QTest::newRow("special characters")
            << QByteArray("{\\rtf1 a\\~b\\emdash c\\-d\\lquote e\\rquote}")
            << QStringLiteral("a\u00A0b\u2014cd\u2018e\u2019");
    }

    static void damagedInputRows() {
        QTest::newRow("truncated inside a group")
            << QByteArray("{\\rtf1 abc{\\b def") << QStringLiteral("abcdef");
        // The first brace already closes the document's group. The second has no group to close
        // and must neither end the reading nor take the nesting below zero.
        QTest::newRow("stray closing braces keep the text after them")
            << QByteArray("{\\rtf1 a}}b}") << QStringLiteral("ab");
        QTest::newRow("truncated escape") << QByteArray("{\\rtf1 a\\'8") << QStringLiteral("a");
        QTest::newRow("truncated control") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
        // A lead byte still waiting at the end is dropped, not shown as a replacement character.
        QTest::newRow("truncated double-byte character")
            << QByteArray("{\\rtf1\\ansicpg932 a\\'82") << QStringLiteral("a");
        // Only the escape's two opening characters are lost. The zz is read on as plain text.
        QTest::newRow("bad hex digits") << QByteArray("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb");
        // The length is cut to the bytes there are, so the x counts as binary data and the reader
        // stays within its input.
        QTest::newRow("binary length beyond the end")
            << QByteArray("{\\rtf1 a\\bin999999999 x") << QStringLiteral("a");
        // Neither number fits in 32 bits. The code unit becomes one U+FFFD and the x is skipped as
        // its fallback.
        QTest::newRow("huge parameters")
            << QByteArray("{\\rtf1\\uc99999999999999\\u99999999999 x}") << QStringLiteral("\uFFFD");
        // 128512 is U+1F600, which a QString holds as two surrogates, so one control word gives
        // two code units.
        QTest::newRow("code unit beyond 16 bits")
            << QByteArray("{\\rtf1\\u128512?}") << QStringLiteral("😀");
    }

  private slots:
    void readsText_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // The helpers add rows to the table being built here, so both columns must exist before
        // the first call.
        codePageRows();
        unicodeRows();
        breakEscapeAndDestinationRows();
        damagedInputRows();
    }
    void readsText() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(readText(rtf), text);
    }

    void refusesWhatIsNotRtf_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("\n太郎\t2024/03/07");
        QTest::newRow("cut before rtf") << QByteArray("{\\rt");
        // The length is given because the data ends in two zero bytes, where a plain C string
        // would stop.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    }
    void refusesWhatIsNotRtf() {
        QFETCH(QByteArray, bytes);
        const rules::RtfText result = rules::readRtf(bytes);
        QVERIFY(!result.isRtf);
        // A refused document hands over no partial text.
        QVERIFY(result.text.isEmpty());
        QVERIFY(rules::readRtf("\xEF\xBB\xBF\r\n {\\rtf1 ok}").isRtf);  // BOM and blanks first
    }

    // Big and deeply nested input: a reader that is not linear, or that recurses or keeps
    // every level, would not finish or would run out of memory here.
    void hugeAndDeepInputIsReadInOnePass() {
        const int n = 500'000;
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg932 ";
        // Half a million open groups come before the first character, followed by 8 bytes for each
        // あ, about 5 MB in all.
        rtf += QByteArray(n, '{');
        for (int i = 0; i < n; ++i) rtf += "\\'82\\'a0";
        rtf += QByteArray(n, '}');
        rtf += "}";
        const QString text = readText(rtf);
        // One character for each byte pair: none lost, doubled or split at this depth.
        QCOMPARE(text.size(), n);
        QVERIFY(text.startsWith(QStringLiteral("ああ")) && text.endsWith(QStringLiteral("ああ")));
    }

    void writerRoundTrip_data() {
        QTest::addColumn<QString>("text");
        // Even no text must give a document that the reader accepts as RTF.
        QTest::newRow("empty") << QString();
        QTest::newRow("one empty line") << QStringLiteral("\n");
        QTest::newRow("leading and trailing breaks") << QStringLiteral("\nA\n\n");
        QTest::newRow("spaces kept") << QStringLiteral("  lead and trail  \n ");
        QTest::newRow("rtf syntax as text") << QStringLiteral("{\\b 太郎}\\ \\par \\'82 \\u12354?");
        QTest::newRow("half-width katakana") << QStringLiteral("ｷｬﾝｾﾙ　（全角）");
        QTest::newRow("no Shift-JIS form") << QStringLiteral("€ é ñ ع \u00A0");
        QTest::newRow("wave dashes") << QStringLiteral("～〜−－");
        QTest::newRow("beyond U+FFFF") << QStringLiteral("𠮷野家😀1");
        QTest::newRow("digits after code units") << QStringLiteral("あ1い2€3");
        // The reader drops raw line breaks, so the carriage return survives only if the writer
        // encodes it.
        QTest::newRow("control characters") << QStringLiteral("a\rb\x01");
        rules::GradeInputs in;
        // A name full of RTF syntax, ending in a backslash that would escape whatever follows it
        // if written bare.
        in.userName = QStringLiteral("{\\b 太郎}\\");
        in.regionName = QStringLiteral("ヨーロッパ");
        in.quizTypeName = QStringLiteral("首都当て問題");
        in.when = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 7));
        in.gradedTotal = 23;
        in.mistakes = {QStringLiteral("イギリス\tロンドン"),
                       QStringLiteral("サンマリノ\tサンマリノ")};
        QTest::newRow("grade record") << rules::gradeRecord(in);
        QTest::newRow("two records") << rules::gradeRecord(in) + rules::gradeRecord(in);
    }
    void writerRoundTrip() {
        QFETCH(QString, text);
        const QByteArray rtf = rules::writeRtf(text);
        // Pure ASCII output reads the same whatever code page a reader assumes for raw bytes.
        for (const char c : rtf) QVERIFY2(uchar(c) < 0x80, rtf.constData());
        QCOMPARE(readText(rtf), text);
    }

    // A reader that knows no \uN sees the Shift-JIS fallbacks under the declared code page.
    void codePageReadersSeeTheFallbacks() {
        // Characters after ones without a Shift-JIS form keep their own fallback.
        const QByteArray rtf = rules::writeRtf(QStringLiteral("太郎 ｱ€𠮷〜～間違い\n{x}"));
        QVERIFY(rtf.contains("\\ansicpg932"));
        // The skip count must match the fallback's length in bytes: two for 太, one for ｱ below,
        // whose -143 is 65393, U+FF71.
        QVERIFY(rtf.contains("\\uc2\\u22826\\'91\\'be"));
        QVERIFY(rtf.contains("\\uc1\\u-143\\'b1"));  // ｱ, one byte

        QByteArray withoutUnicode = rtf;
        withoutUnicode.replace("\\uc0", "");
        const QString stripped = QString::fromLatin1(withoutUnicode)
                                     .remove(QRegularExpression(QStringLiteral("\\\\u-?\\d+ ?")));
        // €, 𠮷 and 〜 leave three question marks between them, while ～ has Shift-JIS bytes of its
        // own and comes through.
        QCOMPARE(readText(stripped.toLatin1()), QStringLiteral("太郎 ｱ???～間違い\n{x}"));
    }

    // More text for a document of the writer's own keeps its bytes and encodes only the new
    // text; any other document is refused, to be read and written again whole.
    void continuesOnlyTheWritersOwnDocuments() {
        // The old text ends in a backslash and holds a surrogate pair, so a cut in the wrong place
        // would damage an escape or a character.
        const QString old = QStringLiteral("\n太郎\t𠮷\\");
        const QString added = QStringLiteral("ｱ{x}\n");
        const QByteArray document = rules::writeRtf(old);
        const auto next = rules::continueRtf(document, added);
        QVERIFY(next);
        // The first kept bytes stay as they are and the continuation takes the place of the rest,
        // giving a complete document again.
        QCOMPARE(readText(document.first(next->kept) + next->continuation), old + added);
        // The old text is not written again, however long it is.
        const auto afterLongText = rules::continueRtf(rules::writeRtf(old.repeated(1000)), added);
        QVERIFY(afterLongText);
        // Equal to the continuation after the short text, so it depends on the added text and not
        // on the length of the old.
        QCOMPARE(afterLongText->continuation, next->continuation);

        // Well-formed RTF that the reader would accept, yet refused because the writer did not
        // produce it.
        QVERIFY(!rules::continueRtf(QByteArray("{\\rtf1 a\\par\n}\n"), QStringLiteral("b")));
        QVERIFY(!rules::continueRtf(QByteArray(), QStringLiteral("b")));
    }
};

// No application object is created, so the reader and writer have to work without one.
QTEST_APPLESS_MAIN(TestRtf)
#include "test_rtf.moc"
