// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit layer: twips, the path resolver, pictures, the error guard and the button roles.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "core/paths.h"
#include "core/runtime_error.h"
#include "sound/mixer_player.h"
#include "support/gif_fixture.h"
#include "support/recorders.h"
#include "ui/button_roles.h"
#include "ui/error_guard.h"
#include "ui/fitting_label.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/twips.h"
#include "ui/word_lines.h"
#include "ui/wrap_option.h"

// Drives the toolkit with real widgets, files in temporary folders and message boxes. Cases that
// install the testing seams read back the messages recorded there, while the two real-box cases
// leave them out and press keys from a zero-delay timer inside the box's own event loop. Qt Test
// runs the slots in the order they are declared, with a slot ending in _data run first to supply
// the rows of its namesake. The seams are shared state that cleanup() resets between cases. The
// last case replaces the application style and does not put it back, so a new case belongs above
// it.
class TestToolkit : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each case and each data row, failed ones included. Without it the
    // seams installed by one case would still be in place when a real-box case expects a window to
    // open.
    void cleanup() { testing_seams::reset(); }

    // Fifteen twips make one pixel, so 13095 twips are 13095 / 15 = 873 pixels.
    void twipsToPixels() {
        QCOMPARE(ui::tw(15), 1);
        QCOMPARE(ui::tw(13095), 873);
        // -40 / 15 is about -2.67. Plain integer division would give -2, so this pins down the
        // rounding of a negative length with a remainder.
        QCOMPARE(ui::tw(-40), -3);
        // Left, top, width and height are converted one by one: 420 / 15 = 28, 915 / 15 = 61, 1905
        // / 15 = 127 and 600 / 15 = 40.
        QCOMPARE(ui::twRect(420, 915, 1905, 600), QRect(28, 61, 127, 40));
    }

    // The literals use backslashes and a folder spelling that differs from the one on disk. The
    // result must come back with forward slashes and the on-disk letters, which matters on a file
    // system that tells upper from lower case.
    void pathsIgnoreLetterCase() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("AsiaFlag")));
        // An empty file will do, because only the resolved path is compared and no picture is
        // decoded.
        QFile file(dir.path() + QStringLiteral("/AsiaFlag/china.gif"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString real = dir.path() + QStringLiteral("/AsiaFlag/china.gif");
        QCOMPARE(core::resolveDataPath(dir.path(), QStringLiteral("\\Asiaflag\\china.gif")), real);
        QCOMPARE(core::resolveDataPath(dir.path(), QStringLiteral("\\ASIAFLAG\\CHINA.GIF")), real);
        // A missing file keeps the name asked for, so an error can name it.
        QCOMPARE(core::resolveDataPath(dir.path(), QStringLiteral("\\Asiaflag\\japan.gif")),
                 dir.path() + QStringLiteral("/AsiaFlag/japan.gif"));
    }

    // Bad content and an absent file must end in the same exception type with the file's name in
    // it, so callers need one handler for both.
    void picturesLoadOrNameTheFile() {
        QTemporaryDir dir;
        // The sides differ, so a loader that swapped width and height would be noticed.
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.path() + QStringLiteral("/map.jpg"), "JPEG"));
        QCOMPARE(ui::loadDataPicture(dir.path(), QStringLiteral("\\MAP.JPG")).size(), QSize(4, 3));
        QFile junk(dir.path() + QStringLiteral("/junk.gif"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        for (const char* literal : {"\\junk.gif", "\\missing.gif"}) {
            try {
                ui::loadDataPicture(dir.path(), QString::fromUtf8(literal));
                // Reached only if the loader returned normally, which for both of these files is
                // the failure.
                QFAIL("no error");
            } catch (const core::RuntimeError& e) {
                // literal + 1 skips the leading backslash, so the description has to hold the bare
                // name, for example junk.gif, whatever separator stands before it.
                QVERIFY2(e.description().contains(QString::fromUtf8(literal + 1)),
                         qPrintable(e.description()));
            }
        }
        QLabel control;
        ui::setPicture(&control, QPixmap::fromImage(image));
        QVERIFY(!control.pixmap().isNull());
        ui::setPicture(&control, QPixmap());  // the empty picture clears it
        QVERIFY(control.pixmap().isNull());
    }

    // A picture cut short decodes in part (Qt draws what it has without a word): it is refused
    // with the file named, as a missing one is. A GIF without only its closing byte is whole.
    void picturesCutShortAreRefused() {
        QTemporaryDir dir;
        // WriteOnly truncates, so the same name can be written again with shorter contents. The
        // checks in the lambda return from the lambda alone: a failed write marks the case as
        // failed, but the lines after the call still run.
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        };
        // Gives the error's description, or a null string when the loader accepts the picture. A
        // null string contains no file name, so an accepted picture fails the checks that search
        // for one.
        const auto refusal = [&](const QString& name) -> QString {
            try {
                ui::loadDataPicture(dir.path(), QLatin1Char('\\') + name);
            } catch (const core::RuntimeError& e) {
                return e.description();
            }
            return QString();
        };
        const QByteArray gif = testing_world::stripesGif();
        write(QStringLiteral("whole.gif"), gif);
        QCOMPARE(ui::loadDataPicture(dir.path(), QStringLiteral("\\whole.gif")).size(),
                 QSize(12, 9));
        write(QStringLiteral("closing.gif"), gif.chopped(1));
        QCOMPARE(ui::loadDataPicture(dir.path(), QStringLiteral("\\closing.gif")).size(),
                 QSize(12, 9));
        // Tries each prefix from 1 byte up to size - 2. The prefix of size - 1 is the one accepted
        // just above, so for a GIF of 100 bytes the lengths run from 1 to 98.
        for (int length = 1; length < gif.size() - 1; ++length) {
            write(QStringLiteral("cut.gif"), gif.first(length));
            const QString description = refusal(QStringLiteral("cut.gif"));
            // The length goes into the message because a failure in this loop would otherwise not
            // tell which cut was accepted.
            QVERIFY2(description.contains(QStringLiteral("cut.gif")),
                     qPrintable(QStringLiteral("%1 bytes: %2").arg(length).arg(description)));
        }

        // Colours that vary from pixel to pixel give the JPEG far more coded data than a flat fill
        // would. The channels stay within 0 to 255: x * 4 reaches 252, y * 5 reaches 235 and x ^ y
        // reaches 63.
        QImage noise(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgb(x * 4, y * 5, x ^ y));
        QVERIFY(noise.save(dir.filePath(QStringLiteral("whole.jpg")), "JPEG"));
        QFile whole(dir.filePath(QStringLiteral("whole.jpg")));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray jpeg = whole.readAll();
        QCOMPARE(ui::loadDataPicture(dir.path(), QStringLiteral("\\whole.jpg")).size(),
                 QSize(64, 48));
        // A JPEG stores its dimensions ahead of the coded pixels, so a cut file can still report a
        // size. That is why the loader's error is checked here and not the size.
        write(QStringLiteral("half.jpg"), jpeg.first(jpeg.size() / 2));
        QVERIFY2(refusal(QStringLiteral("half.jpg")).contains(QStringLiteral("half.jpg")),
                 "a JPEG cut in half is drawn");
    }

    // No dog.wav is ever written to the folder, so open() has nothing to load. The calls after it
    // have no result to compare; the case holds if none of them throws or crashes and the player
    // still reports itself closed.
    void playerWithoutItsFileStaysSilent() {
        QTemporaryDir dir;
        sound::MixerPlayer player;
        player.open(dir.path() + QStringLiteral("/dog.wav"));
        QVERIFY(!player.isOpen());
        player.play();  // nothing to play, nothing shown, nothing fails
        player.prev();
        player.stop();
        player.close();
        QVERIFY(!player.isOpen());
    }

    // Covers the three ways out of a guarded body: the program's own error, a normal end, and a
    // foreign exception. The recorder keeps its messages across all three, so the counts and
    // indexes below run on from one call to the next.
    void guardShowsTheDescriptionAndEnds() {
        auto& seams = testing_seams::install();
        bool after = false;
        const bool ok = ui::guarded(nullptr, [&] {
            throw core::RuntimeError(core::kErrFileNotFound,
                                     QStringLiteral("ファイルが見つかりません: x.gif"));
            // Must stay unreached: if after became true, the guard would have resumed the body
            // behind the throw.
            after = true;
        });
        QVERIFY(!ok && !after);
        QCOMPARE(seams.messages.size(), 1);
        QCOMPARE(seams.messages[0].text, QStringLiteral("ファイルが見つかりません: x.gif"));
        QCOMPARE(seams.messages[0].title, QStringLiteral("テラヴィア"));
        QCOMPARE(seams.messages[0].buttons, ui::Buttons::Ok);
        QCOMPARE(seams.messages[0].icon, ui::Icon::None);
        // A body that finishes gives true and adds no message, so the count stays at 1.
        QVERIFY(ui::guarded(nullptr, [] {}));
        QCOMPARE(seams.messages.size(), 1);
        // bad_alloc carries no description of the program's own, so the guard has to catch it
        // separately and supply a general text. Only the start of that text is compared, leaving
        // the rest free to change.
        QVERIFY(!ui::guarded(nullptr, [] { throw std::bad_alloc(); }));
        QVERIFY(
            seams.messages[1].text.startsWith(QStringLiteral("予期しないエラーが起きました。")));
    }

    // A line too long for any screen is cut in its middle, its start and its end kept; other
    // lines and short messages are shown as they are.
    void aLineTooLongForTheScreenIsCut() {
        auto& seams = testing_seams::install();
        // The line has 1 + 5,000 + 2 = 5,003 characters, with distinct characters at both ends so
        // that the checks can tell which parts survived.
        const QString line =
            QStringLiteral("前") + QString(5'000, QChar(u'長')) + QStringLiteral("後。");
        ui::message(nullptr, QStringLiteral("一行目\n") + line);
        const QString shown = seams.messages.at(0).text;
        // The bound covers the whole message: the untouched first line, the line break and what is
        // left of the long line.
        QVERIFY2(shown.size() < 300, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.startsWith(QStringLiteral("一行目\n前長長")));
        QVERIFY(shown.endsWith(QStringLiteral("長長後。")));
        QVERIFY(shown.contains(QChar(u'…')));
        // A single line of 300 characters comes through unchanged although the cut message above
        // is shorter than that, so the length at which cutting starts is not the length a line is
        // cut to.
        const QString fits = QString(300, QChar(u'字'));
        ui::message(nullptr, fits);
        QCOMPARE(seams.messages.at(1).text, fits);
    }

    // Enter presses the focused push button, and the default button when the focus is elsewhere;
    // a held Enter presses once.
    void enterPressesTheFocusedButtonOrTheDefault() {
        QWidget window;
        // The window owns the four widgets as their parent and deletes them, so nothing here does.
        auto* box = new QLineEdit(&window);
        auto* other = new QPushButton(QStringLiteral("other"), &window);
        auto* ok = new QPushButton(QStringLiteral("OK"), &window);
        auto* cancel = new QPushButton(QStringLiteral("cancel"), &window);
        // There is no layout, so without these moves the widgets would all lie on top of each
        // other at (0, 0).
        box->move(0, 0);
        other->move(0, 40);
        ok->move(0, 80);
        cancel->move(0, 120);
        // Declared after the window, so it is destroyed before the window and its buttons are.
        ui::ButtonRoles roles(&window);
        roles.setDefault(ok);
        roles.setCancel(cancel);
        int oks = 0, cancels = 0, others = 0;
        connect(ok, &QPushButton::clicked, [&] { ++oks; });
        connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
        connect(other, &QPushButton::clicked, [&] { ++others; });
        window.show();
        // Keyboard focus takes effect only in an active window; without this wait the setFocus()
        // calls below might not have acted when the keys arrive.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        // Return with the focus in the box goes to OK, keypad Enter on the focused button goes to
        // that button and not to OK, and Escape on the same button goes to cancel. Each counter
        // ends at exactly 1, so no key is handled twice.
        QTest::keyClick(box, Qt::Key_Return);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Enter);
        QTest::keyClick(other, Qt::Key_Escape);
        QCOMPARE(oks, 1);
        QCOMPARE(others, 1);
        QCOMPARE(cancels, 1);
        box->setFocus();
        // The last argument marks auto-repeat. One fresh press, five repeats and a release must
        // raise oks from 1 to 2; counting the repeats as presses would give 7.
        QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, QString(), false);
        for (int i = 0; i < 5; ++i)
            QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(box, false, Qt::Key_Return, Qt::NoModifier, QString(), false);
        QCOMPARE(oks, 2);
        ok->hide();  // a hidden default button does nothing
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(oks, 2);
    }

    // A button whose panel was hidden keeps the focus when nothing else can take it: Enter
    // then belongs to the default button of what is in front.
    void enterPassesAHiddenFocusedButtonToTheDefault() {
        QWidget window;
        auto* panel = new QWidget(&window);
        auto* clicked = new QPushButton(QStringLiteral("hidden"), panel);
        auto* ok = new QPushButton(QStringLiteral("OK"), &window);
        ok->move(0, 40);
        // With NoFocus, OK cannot take over the focus when the panel is hidden, which is what
        // leaves it on the hidden button.
        ok->setFocusPolicy(Qt::NoFocus);
        ui::ButtonRoles roles(&window);
        roles.setDefault(ok);
        int oks = 0;
        connect(ok, &QPushButton::clicked, [&] { ++oks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        clicked->setFocus();
        panel->hide();
        // Checks the situation the case depends on. Had Qt moved the focus elsewhere, the key
        // press below would prove nothing about hidden buttons.
        QCOMPARE(QApplication::focusWidget(), clicked);
        QTest::keyClick(clicked, Qt::Key_Return);
        QCOMPARE(oks, 1);
    }

    // The real message box, with no test answerer: it is wide enough for its title, and a
    // held Enter (auto-repeat) does not close it; a fresh press does.
    void realMessageBoxFitsItsTitleAndIgnoresHeldKeys() {
        int width = 0, titleWidth = 0;
        bool openAfterRepeats = false;
        // ui::message() blocks in its own event loop, so the work has to be queued before the
        // call. The timer then fires inside that loop, when the box is the active modal widget,
        // and the last key press lets the call return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            QFont bold = box->font();
            // Bold letters are usually wider, so measuring in bold keeps the bound valid for a
            // title bar that draws its title in bold.
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            width = box->width();
            // Keys go to the child that has the focus, as they would from a keyboard, and to the
            // box itself if no child has it.
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            for (int i = 0; i < 3; ++i)
                QTest::simulateEvent(target, true, Qt::Key_Return, Qt::NoModifier, QString(), true);
            // Recorded before the fresh press, since the box is closed by the time ui::message()
            // returns and could no longer be asked.
            openAfterRepeats = box->isVisible();
            QTest::keyClick(target, Qt::Key_Return);
        });
        QCOMPARE(ui::message(nullptr, QStringLiteral("Enter"), ui::Buttons::Ok, ui::Icon::None,
                             QStringLiteral("間違い")),
                 ui::Answer::Ok);
        QVERIFY(openAfterRepeats);
        // The extra 100 pixels leave room beside the title for the frame and its buttons: a title
        // of 60 pixels needs a box at least 160 wide.
        QVERIFY2(width >= titleWidth + 100, qPrintable(QString::number(width)));
    }

    // A notice shown before long work is on the screen when showNow returns, not later.
    void showNowReturnsWithTheWindowExposed() {
        QWidget notice;
        notice.resize(200, 50);
        ui::showNow(&notice);
        // No events are processed between showNow() and this line, so the exposure must have
        // happened inside the call. The handle is null until a native window exists and is
        // therefore tested first.
        QVERIFY(notice.windowHandle() && notice.windowHandle()->isExposed());
    }

    // The layout font names the installed family at once; what is drawn must be what the
    // matcher picks from the family and all its substitutes.
    void layoutFontsDrawWhatTheWholeListWould_data() {
        // The last row has a list of just one name that should match nothing, so both fonts must
        // end at the same fallback.
        QTest::addColumn<QString>("family");
        QTest::newRow("ＭＳ Ｐゴシック") << ui::kPGothic;
        QTest::newRow("ＭＳ 明朝") << ui::kMincho;
        QTest::newRow("Arial") << QStringLiteral("Arial");
        QTest::newRow("installed") << QStringLiteral("DejaVu Sans");
        QTest::newRow("unknown, no substitutes") << QStringLiteral("Terravia Nonesuch");
    }
    void layoutFontsDrawWhatTheWholeListWould() {
        QFETCH(QString, family);
        // Has to come before QFont::substitutes() is read below, or the list could lack the
        // substitutes. It runs again for each row, so repeated calls must be harmless.
        ui::installFontSubstitutions();
        QFont listed(family);
        listed.setFamilies(QStringList{family} + QFont::substitutes(family));
        listed.setPointSizeF(10.5);
        const QFont chosen = ui::layoutFont(family, 10.5);
        // QFontInfo tells which font was really matched, whereas QFont::family() would only repeat
        // the name asked for.
        QCOMPARE(QFontInfo(chosen).family(), QFontInfo(listed).family());
        QCOMPARE(chosen.pointSizeF(), 10.5);
    }

    void optionCaptionsBreakOnlyBetweenWords_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("lines");
        // Widths are measured with the application font at run time, so the rows hold whatever
        // font the machine has. narrow fits the first part with 2 pixels to spare, but not the
        // whole caption.
        const QFontMetrics fm(QApplication::font());
        const QString withMap = QStringLiteral("国旗当て問題  (地図表示)");
        const QString withoutMap = QStringLiteral("国旗当て問題(地図非表示)");
        const int wide = fm.horizontalAdvance(withMap) + 10;
        const int narrow = fm.horizontalAdvance(QStringLiteral("国旗当て問題")) + 2;
        QTest::newRow("fits") << withMap << wide << withMap;
        // Both spaces at the break are dropped: the expected text has the line break in their
        // place.
        QTest::newRow("at the spaces")
            << withMap << narrow << QStringLiteral("国旗当て問題\n(地図表示)");
        QTest::newRow("before the parenthesis")
            << withoutMap << narrow << QStringLiteral("国旗当て問題\n(地図非表示)");
        // A third of narrow cannot hold even the first part, so no break between words helps. The
        // empty result tells the caller so.
        QTest::newRow("a part wider than the line") << withMap << narrow / 3 << QString();
    }
    void optionCaptionsBreakOnlyBetweenWords() {
        QFETCH(QString, caption);
        QFETCH(int, width);
        // QTEST compares with the row's "lines" column, which is why that column is not fetched
        // above.
        QTEST(ui::breakAtWordGaps(caption, QFontMetrics(QApplication::font()), width), "lines");
    }

    void namesBreakAtTheirGapsOrBetweenCharacters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("words");
        // The dot stays at the end of the word before it.
        QTest::newRow("middle dot") << QStringLiteral("アレクサンドル・プーシキン")
                                    << QStringList{"アレクサンドル・", "プーシキン"};
        // Spaces also stay with the word before them, doubled and trailing ones too, so joining
        // the words gives back the exact name.
        QTest::newRow("spaces, doubled")
            << QStringLiteral("Ann  Lee ") << QStringList{"Ann  ", "Lee "};
        QTest::newRow("no gaps: small kana and marks stay with the character before")
            << QStringLiteral("ちょっと！") << QStringList{"ちょっ", "と！"};
    }
    void namesBreakAtTheirGapsOrBetweenCharacters() {
        QFETCH(QString, name);
        QTEST(ui::nameWords(name), "words");
    }

    // The largest readable size that fits, on one line when it can, else on more lines broken
    // between the words; below the readable size the text is left on one line.
    void fittingLabelShrinksOrWrapsBetweenWords() {
        ui::FittingLabel label;
        label.setFont(ui::layoutFont(ui::kPGothic, 12));
        // Metrics of the unshrunk 12-point font. The widths below are fractions of these, so each
        // step asks for a known amount of shrinking.
        const QFontMetrics at12(label.font());
        const QString first = QStringLiteral("アレクサンドル・");
        label.setWords({first, QStringLiteral("プーシキン")});
        label.resize(at12.horizontalAdvance(label.text()) + 4, at12.height() * 3);
        QCOMPARE(label.drawnText().text, label.text());
        QCOMPARE(label.drawnText().font.pointSizeF(), 12.0);
        // Nine twelfths of the full width: a single line has to shrink to roughly 9 points to fit.
        label.resize(at12.horizontalAdvance(label.text()) * 9 / 12, at12.height() * 3);
        QVERIFY(label.drawnText().font.pointSizeF() < 12.0);  // one line is all it may take
        QVERIFY(label.drawnText().font.pointSizeF() >= ui::kSmallestReadablePoints);
        QCOMPARE(label.drawnText().text, label.text());
        // At the same width two lines need no shrinking, because the longer word has 8 of the 13
        // characters and fits into three quarters of the full width at 12 points.
        label.setMaxLines(2);
        QCOMPARE(label.drawnText().text, QStringLiteral("アレクサンドル・\nプーシキン"));
        QCOMPARE(label.drawnText().font.pointSizeF(), 12.0);
        // Now even the longer word is too wide at 12 points, so the label must both wrap and
        // shrink.
        label.resize(at12.horizontalAdvance(first) * 9 / 12, at12.height() * 3);
        QVERIFY(label.drawnText().font.pointSizeF() < 12.0);
        QCOMPARE(label.drawnText().text, QStringLiteral("アレクサンドル・\nプーシキン"));
        // Nothing readable fits into 10 pixels. The size stops at the limit and the text goes back
        // to one line, although two are still allowed.
        label.resize(10, at12.height() * 3);
        QCOMPARE(label.drawnText().font.pointSizeF(), ui::kSmallestReadablePoints);
        QCOMPARE(label.drawnText().text, label.text());
    }

    // A box after every wrong answer: where the desktop's buttons carry icons (a style that
    // says so stands in for such a desktop here), every box's OK shows the one shared icon,
    // not a copy made, read and cached again for each box. Last: it changes the style.
    void realMessageBoxesShareTheirButtonIcons() {
        // Changes one style hint and hands the others to the wrapped style, so the boxes otherwise
        // look and behave as under Fusion.
        class ButtonsWithIcons : public QProxyStyle {
          public:
            using QProxyStyle::QProxyStyle;
            int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* data) const override {
                if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
                return QProxyStyle::styleHint(hint, option, widget, data);
            }
        };
        // QApplication takes ownership of the proxy and the proxy of the Fusion style, so neither
        // is deleted here.
        QApplication::setStyle(
            new ButtonsWithIcons(QStyleFactory::create(QStringLiteral("Fusion"))));
        QList<qint64> icons;
        for (int n = 0; n < 3; ++n) {
            // A single-shot timer serves one box, so a new one is queued before each call that
            // blocks.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                // Copies of one QIcon share their cacheKey, while icons built separately get
                // different ones. A missing icon is recorded as 0.
                icons << (box->button(QMessageBox::Ok)->icon().isNull()
                              ? 0
                              : box->button(QMessageBox::Ok)->icon().cacheKey());
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            });
            QCOMPARE(ui::message(nullptr, QStringLiteral("Enter"), ui::Buttons::Ok, ui::Icon::None,
                                 QStringLiteral("間違い")),
                     ui::Answer::Ok);
        }
        QCOMPARE(icons.size(), 3);
        // Three boxes without icons would give three equal zeros, so equality alone would not show
        // that an icon is shared.
        QVERIFY(icons[0] != 0);
        QCOMPARE(icons[1], icons[0]);
        QCOMPARE(icons[2], icons[0]);
    }
};

// Supplies main() with a QApplication, which the widgets and fonts above need. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestToolkit)
#include "test_toolkit.moc"
