// SPDX-License-Identifier: GPL-3.0-or-later
// Grading through real tries in the main window: the four kinds of grade record, the log they
// are appended to, the grade window and the region-passed screen, the mistakes-only retry, and
// the mode panel refused until the window that ends a try is closed.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

#include "app/frm_login.h"
#include "app/startup.h"
#include "core/platform.h"
#include "grades/frm_seiseki.h"
#include "grades/frm_tassei.h"
#include "grades/grade_windows.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/grade_log.h"
#include "rules/quiz_state.h"
#include "support/file_size_limit.h"
#include "support/find_control.h"
#include "support/grade_window_controls.h"
#include "support/login_controls.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/map_fixture.h"
#include "support/test_world.h"
#include "ui/fitting_label.h"

using testing_world::control;
using testing_world::gradeWindowControls;
using testing_world::loginControls;
using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::TestWorld;

using testing_world::FileSizeLimit;

namespace {

const QString kUser = QStringLiteral("太郎");
const QString kWhen = QStringLiteral("太郎\t2024/03/05\t9:05:07");
const QString kStars = QString(45, QLatin1Char('*'));
const QString kTryRunning = QStringLiteral("問題トライ中はモード変更はできません。");

enum QuizType { Capital = 0, FlagWithMap = 1, FlagWithoutMap = 2, CountryName = 3 };
enum Region { Asia = 0, MiddleEast = 2, Europe = 3, Nis = 6 };

QString spaces(int n) {
    return QString(n, QLatin1Char(' '));
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

class TestGradeWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    std::unique_ptr<MainWindowDriver> d;
    QPointer<grades::frmSEISEKI> seiseki;
    QPointer<grades::frmTassei> tassei;
    QStringList opened;  // the windows shown modally, by name, with their caption
    QStringList counts;  // the count box at each question that play() answered

    app::frmWorldMain* w() const { return d->w.get(); }
    testing_world::QuizPanelControls panel() const { return d->panel(); }
    QString logPath() const { return rules::gradeLogPath(world->path()); }
    QString log() const { return rules::loadGradeLog(logPath()); }

    // The main window as Main leaves it: the grade window and the region-passed screen loaded
    // hidden and handed over.
    void start() {
        d = std::make_unique<MainWindowDriver>(*world);
        rules::state().userName = kUser;
        seiseki = new grades::frmSEISEKI(rules::state());
        seiseki->Form_Load();
        d->w->loadedWindows.add(seiseki);
        tassei = new grades::frmTassei(rules::state());
        tassei->Form_Load();
        d->w->loadedWindows.add(tassei);
        d->w->gradeWindows.setWindows(seiseki, tassei);
        // Unless a test acts inside a window, the learner reads it and presses Enter.
        d->seams->onModal = [this](QDialog* dialog) {
            opened << dialog->objectName() + QLatin1Char(':') + dialog->windowTitle();
            press(dialog, Qt::Key_Return);
        };
    }

    // Presses a key in a window shown modally; when it closes, the main window is active
    // again, as the window system makes it.
    void press(QDialog* dialog, Qt::Key key) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == dialog ? target : dialog, key);
        if (!dialog->isVisible()) {
            w()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w()));
        }
    }

    QString rightAnswer() const {
        return testing_world::setupControls(mainControls(w())->Frame1)
                       ->optWhich[Capital]
                       ->isChecked()
                   ? panel()->txtFields0->text()
                   : d->expectedName();
    }

    // Answers the remaining questions; the names in `wrong` are answered wrongly.
    QStringList play(const QStringList& wrong = {}) {
        QStringList asked;
        while (panel()->txtKaisuu->text() != QStringLiteral("終")) {
            const QString name = d->expectedName();
            if (asked.size() > 60) {
                qWarning("the answers do not reach the end of the try");
                return asked;
            }
            asked << name;
            counts << panel()->txtKaisuu->text();
            const QString typed = wrong.contains(name) ? QStringLiteral("?") : rightAnswer();
            if (panel()->cmdreTryOk->isVisible()) {
                panel()->Text1->setText(typed);
                QTest::keyClick(panel()->Text1, Qt::Key_Return);
            } else {
                d->answer(typed);
            }
        }
        return asked;
    }

    QStringList messagesBut(const QString& ignored) const {
        QStringList texts = d->seams->messageTexts();
        texts.removeAll(ignored);
        return texts;
    }

  private slots:
    // The name dialog of Main must not touch the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
        // The certificate too (the test world carries the maps), so that no missing picture
        // interrupts a try.
        testing_world::writePicture(world->path(), QStringLiteral("\\shou.jpg"), QSize(338, 356),
                                    QColor(240, 220, 160));
        core::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)); });
        opened.clear();
    }
    void cleanup() {
        d.reset();
        world.reset();
    }

    // A full try of the capital quiz with two mistakes: the record names each country with its
    // capital, the grade window shows it and the retry of the mistakes is offered.
    void fullTryWithMistakes() {
        start();
        d->startTry(Capital, Asia);  // asked: 中国, モンゴル, イギリス, 日本
        play({QStringLiteral("中国"), QStringLiteral("モンゴル")});

        const QString record =
            QStringLiteral("\n") + kWhen + QStringLiteral("\n\tアジア  首都当て問題  $$$$$") +
            QStringLiteral("\n中国\t北京\n\nモンゴル\tウランバートル\n") + QStringLiteral("\n") +
            spaces(48) + QStringLiteral("間違い  2/4") + QStringLiteral("\n") + kStars;
        QCOMPARE(log(), record);
        QCOMPARE(gradeWindowControls(seiseki)->Ric2->toPlainText(), record);
        QCOMPARE(opened, QStringList{QStringLiteral("frmSEISEKI:成績")});
        QVERIFY(panel()->imgRetry2->isVisible());
        QVERIFY(w()->menu.mnuRetryOnly->isEnabled());
        QCOMPARE(int(rules::state().gradedTotal), 4);
        // The mistake boxes only; grading itself says nothing.
        QCOMPARE(messagesBut(QStringLiteral("Enter")), QStringList());
        QVERIFY(d->seams->soundsOf("beste.WAV").isEmpty());
        // The mistakes are graded once: the next try starts without them.
        d->startTry(Capital, Asia);
        QCOMPARE(w()->tryModel.mistakeCount(), 0);
    }

    // The record of a faultless try is made when the certificate closes, and carries that
    // time, not the time of the last answer.
    void aFaultlessRecordCarriesTheTimeTheCertificateCloses() {
        start();
        const auto clock = std::make_shared<QTime>(9, 5, 7);
        core::setClock([clock] { return QDateTime(QDate(2024, 3, 5), *clock); });
        d->seams->onModal = [&](QDialog* dialog) {
            *clock = QTime(10, 30, 0);  // the learner looks at the certificate a while
            press(dialog, Qt::Key_Return);
        };
        d->startTry(FlagWithoutMap, Nis);
        play();
        QVERIFY2(log().startsWith(QStringLiteral("\n太郎\t2024/03/05\t10:30:00\n")),
                 qPrintable(log()));
    }

    // A faultless full try of 16 countries: celebrated first, recorded after, no grade window.
    void faultlessFullTryShowsTheCertificate() {
        world->setRegion(Europe, TestWorld::numberedCountries(QStringLiteral("国"), 16));
        world->writeFlags();
        start();
        QString label1, label2, label4;
        QStringList soundsWhenShown;
        QString logWhenShown = QStringLiteral("<not shown>");
        d->seams->onModal = [&](QDialog* dialog) {
            opened << dialog->objectName();
            label1 = control<ui::FittingLabel>(tassei, "Label1")->text();
            label2 = control<ui::FittingLabel>(tassei, "Label2")->text();
            label4 = control<ui::FittingLabel>(tassei, "Label4")->text();
            soundsWhenShown = d->seams->sounds;
            logWhenShown = log();
            w()->menu.mnuMode->trigger();  // refused while the screen is open
            press(dialog, Qt::Key_Return);
        };
        d->startTry(FlagWithoutMap, Europe);
        d->seams->sounds.clear();
        play();

        QCOMPARE(opened, QStringList{QStringLiteral("frmTassei")});
        QCOMPARE(label1, QStringLiteral("ヨーロッパ地域合格！"));
        QCOMPARE(label2, QStringLiteral("ヨーロッパ旅行"));
        QCOMPARE(label4, kUser);
        QVERIFY(!control<QLabel>(tassei, "Image1")->pixmap().isNull());
        // The right answer's sound stopped, then the celebration, before anything is written.
        QCOMPARE(soundsWhenShown.mid(soundsWhenShown.size() - 3),
                 (QStringList{"good2.WAV:stop", "beste.WAV:play", "beste.WAV:prev"}));
        QCOMPARE(logWhenShown, QString());
        QCOMPARE(d->seams->messageTexts(), QStringList{kTryRunning});

        QCOMPARE(log(), QStringLiteral("\n") + kWhen +
                            QStringLiteral("\n\tヨーロッパ  国旗当て問題(map無し)  $$$$$\n") +
                            spaces(49) + QStringLiteral("16問 全問正解\n") + kStars);
        QVERIFY(!panel()->imgRetry2->isVisible());
        QVERIFY(!w()->menu.mnuRetryOnly->isEnabled());
        // 戻る ended the try: the mode panel and the setting menus are back.
        QVERIFY(!w()->tryModel.active());
        QVERIFY(w()->menu.mnuKunimei->menuAction()->isEnabled());
        w()->menu.mnuMode->trigger();
        QVERIFY(mainControls(w())->PicSentaku->isVisible());
        QCOMPARE(d->seams->messageTexts().size(), 1);
    }

    // The screen's texts follow the region of each showing; Escape closes it like 戻る; the next
    // region after NIS is アジア.
    void certificateTextsAreSetAtEachShowing() {
        start();
        QStringList regions;
        d->seams->onModal = [&](QDialog* dialog) {
            regions << control<ui::FittingLabel>(tassei, "Label1")->text();
            press(dialog, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        };
        d->startTry(FlagWithoutMap, Nis);
        play();
        panel()->cmdNext->click();  // NIS is followed by アジア
        QCOMPARE(w()->windowTitle(), QStringLiteral("アジア  国旗当て問題(map無し)"));
        play();
        QCOMPARE(regions, (QStringList{"NIS地域合格！", "アジア地域合格！"}));
        QVERIFY(!w()->tryModel.active());
    }

    // A retry asks the mistakes in the order they were made (中国, イギリス, 日本); its record has
    // the retry caption, and a retry without mistakes is recorded and shown too.
    void retriesOfTheMistakes() {
        start();
        d->startTry(CountryName, Asia);  // asked: 中国, モンゴル, イギリス, 日本
        play({QStringLiteral("イギリス"), QStringLiteral("日本"), QStringLiteral("中国")});
        const QString full = log();

        panel()->imgRetry2->click();
        QCOMPARE(w()->windowTitle(), QStringLiteral("アジア  国名当て問題リトライ"));
        QVERIFY(panel()->cmdreTryOk->isVisible() && !panel()->cmdOK->isVisible());
        QCOMPARE(mainControls(w())->client->palette().color(QPalette::Window),
                 QColor(255, 128, 255));
        QVERIFY(w()->tryModel.active());
        QVERIFY(!panel()->imgRetry2->isVisible());
        counts.clear();
        const QStringList asked = play({QStringLiteral("日本")});
        QCOMPARE(asked,
                 (QStringList{"中国", "イギリス", "日本"}));  // not table order: 日本 is ID 1
        QCOMPARE(counts, (QStringList{"3", "2", "1"}));
        const QString retryOfThree =
            QStringLiteral("\n") + kWhen + QStringLiteral("\n\tアジア  国名当て問題リトライ") +
            QStringLiteral("\n日本\n\n") + spaces(48) + QStringLiteral("間違い  1/3\n") + kStars;
        QCOMPARE(log(), full + retryOfThree);  // two gradings in a row

        // Enter after the end is refused.
        d->seams->messages.clear();
        panel()->Text1->setText(QStringLiteral("日本"));
        QTest::keyClick(panel()->Text1, Qt::Key_Return);
        QCOMPARE(d->seams->messageTexts(),
                 QStringList{
                     QStringLiteral("終わりです。\n地域変更かリトライをクリックしてください！")});
        QCOMPARE(d->seams->messages[0].title, QStringLiteral("エラー"));

        // The retry again holds only the mistake of the retry, and is faultless.
        QVERIFY(panel()->imgRetry2->isVisible());
        panel()->imgRetry2->click();
        QCOMPARE(panel()->txtKaisuu->text(), QStringLiteral("1"));
        QCOMPARE(play(), QStringList{QStringLiteral("日本")});
        QCOMPARE(log(), full + retryOfThree + QStringLiteral("\n") + kWhen +
                            QStringLiteral("\n\tアジア  国名当て問題リトライ\n") + spaces(45) +
                            QStringLiteral("1問 リトライ正解\n") + kStars);
        QCOMPARE(opened, (QStringList{"frmSEISEKI:成績", "frmSEISEKI:成績", "frmSEISEKI:成績"}));
        QVERIFY(!panel()->imgRetry2->isVisible());
        QVERIFY(d->seams->soundsOf("beste.WAV").isEmpty());
    }
    // 成績表示 is refused during a try; 累積成績 shows every record, the last one just written;
    // clear empties the log, and the next grading writes only its own record.
    void gradeLogWindowReadsAndClearsTheLog() {
        start();
        d->startTry(FlagWithoutMap, MiddleEast);
        QTest::keyClick(panel()->Text1, Qt::Key_F1);
        QCOMPARE(d->seams->messageTexts(), QStringList{QStringLiteral("トライ中は見れません！")});
        QCOMPARE(d->seams->messages[0].title, QStringLiteral("この未熟者め！"));
        QCOMPARE(d->seams->messages[0].icon, ui::Icon::None);
        QVERIFY(opened.isEmpty());
        play();
        const QString first = log();

        QString lastTry, wholeLog;
        d->seams->onModal = [&](QDialog* dialog) {
            QVERIFY(gradeWindowControls(seiseki)->Ric2->isVisible() &&
                    !gradeWindowControls(seiseki)->Ric1->isVisible());
            QVERIFY(gradeWindowControls(seiseki)->cmdRuikei->isVisible() &&
                    !gradeWindowControls(seiseki)->cmdCLEAR->isVisible());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("成績"));
            lastTry = gradeWindowControls(seiseki)->Ric2->toPlainText();
            gradeWindowControls(seiseki)->cmdRuikei->click();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("累計成績"));
            QVERIFY(gradeWindowControls(seiseki)->Ric1->isVisible() &&
                    !gradeWindowControls(seiseki)->Ric2->isVisible());
            QVERIFY(!gradeWindowControls(seiseki)->cmdRuikei->isVisible() &&
                    gradeWindowControls(seiseki)->cmdCLEAR->isVisible());
            wholeLog = gradeWindowControls(seiseki)->Ric1->toPlainText();
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            gradeWindowControls(seiseki)->Ric1->setFocus();
            QVERIFY(gradeWindowControls(seiseki)->Ric1->hasFocus());
            press(dialog, Qt::Key_Return);  // 戻る, never clear, also from the text view
        };
        panel()->cmdNext->click();  // ヨーロッパ
        play({QStringLiteral("チェコ")});
        QCOMPARE(wholeLog, log());
        QVERIFY(wholeLog.startsWith(first) && wholeLog.endsWith(lastTry));
        QCOMPARE(wholeLog.size(), first.size() + lastTry.size());

        // 成績表示 after the try; Tab reaches 成績の推移, then clear, Enter presses it.
        int shown = 0;
        d->seams->onModal = [&](QDialog* dialog) {
            ++shown;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("累計成績"));
            QCOMPARE(gradeWindowControls(seiseki)->Ric1->toPlainText(),
                     shown == 1 ? wholeLog : QString());
            if (shown == 1) {
                dialog->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QVERIFY(gradeWindowControls(seiseki)->cmdProgress->hasFocus());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QVERIFY(gradeWindowControls(seiseki)->cmdCLEAR->hasFocus());
                QTest::keyClick(gradeWindowControls(seiseki)->cmdCLEAR, Qt::Key_Return);
                QVERIFY(dialog->isVisible());
                QVERIFY(gradeWindowControls(seiseki)->Ric1->toPlainText().isEmpty());
                // The focus is back on 戻る: the next Enter closes the window, it does not
                // empty the log once more.
                QVERIFY(gradeWindowControls(seiseki)->cmdOK->hasFocus());
                press(dialog, Qt::Key_Return);
                QVERIFY(!dialog->isVisible());
                return;
            }
            press(dialog, Qt::Key_Escape);
        };
        d->seams->messages.clear();
        QTest::keyClick(panel()->Text1, Qt::Key_F1);
        QCOMPARE(log(), QString());
        QTest::keyClick(panel()->Text1, Qt::Key_F1);
        QCOMPARE(shown, 2);
        QVERIFY(d->seams->messages.isEmpty());

        d->seams->onModal = [this](QDialog* dialog) { press(dialog, Qt::Key_Return); };
        panel()->imgRetry->click();
        play({QStringLiteral("スロバキア")});
        QCOMPARE(log(), gradeWindowControls(seiseki)->Ric2->toPlainText());
        QVERIFY(log().startsWith(QStringLiteral("\n") + kWhen + QStringLiteral("\n\tヨーロッパ")));
    }

    // The mode panel stays refused while the grade window is open, and is reached once 戻る
    // closed it.
    void modeSelectionWaitsForTheGradeWindow() {
        start();
        QStringList refused;
        d->seams->onModal = [&](QDialog* dialog) {
            d->seams->messages.clear();
            w()->menu.mnuMode->trigger();
            refused = d->seams->messageTexts();
            QVERIFY(!w()->menu.mnuKunimei->menuAction()->isEnabled());
            press(dialog, Qt::Key_Return);
        };
        d->startTry(FlagWithoutMap, Nis);
        play({QStringLiteral("ウクライナ")});
        QCOMPARE(refused, QStringList{kTryRunning});
        QVERIFY(!w()->tryModel.active());
        QVERIFY(w()->menu.mnuKunimei->menuAction()->isEnabled());
        QVERIFY(w()->menu.mnuHouhou->menuAction()->isEnabled());
        d->seams->messages.clear();
        w()->menu.mnuMode->trigger();
        QVERIFY(mainControls(w())->PicSentaku->isVisible());
        QVERIFY(d->seams->messages.isEmpty());
    }

    // A log that cannot be written (here: the disk is full) is left as it was; the learner
    // sees one message, the record is still shown, and no retry of the mistakes is offered.
    void aLogThatCannotBeWrittenStaysWhole() {
        start();
        d->startTry(FlagWithoutMap,
                    MiddleEast);  // asked: アラブ首長国連邦, イエメン, アフガニスタン
        play({QStringLiteral("アラブ首長国連邦")});
        const QByteArray before = fileBytes(logPath());

        panel()->imgRetry->click();
        d->answer(QStringLiteral("?"));
        d->answer(rightAnswer());
        d->seams->messages.clear();
        opened.clear();
        {
            FileSizeLimit limit(rlim_t(before.size()));
            QVERIFY(limit.ok());
            d->answer(rightAnswer());
        }
        QCOMPARE(d->seams->messages.size(), 1);
        QVERIFY2(d->seams->messages[0].text.contains(QDir::toNativeSeparators(logPath())),
                 qPrintable(d->seams->messages[0].text));
        QCOMPARE(d->seams->messages[0].title, QStringLiteral("テラヴィア"));
        QCOMPARE(fileBytes(logPath()), before);
        QCOMPARE(QDir(world->path()).entryList({QStringLiteral("Wmiss*")}, QDir::Files),
                 QStringList{QStringLiteral("Wmiss.rtf")});
        QCOMPARE(opened, QStringList{QStringLiteral("frmSEISEKI:成績")});
        QVERIFY(gradeWindowControls(seiseki)->Ric2->toPlainText().contains(
            QStringLiteral("\nアラブ首長国連邦\n")));
        QVERIFY(!panel()->imgRetry2->isVisible());
        QVERIFY(!w()->menu.mnuRetryOnly->isEnabled());
    }

    // A log that exists but is not RTF is never overwritten: 成績表示 names it and does not
    // open, and a grading shows the record but leaves the file as it was.
    void aLogThatCannotBeReadIsLeftAlone() {
        const QByteArray garbage("not a grade log\n");
        {
            QFile file(world->file(QStringLiteral("Wmiss.rtf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        }
        start();
        QTest::keyClick(testing_world::setupControls(mainControls(w())->Frame1)->cmdFra1ok,
                        Qt::Key_F1);
        QCOMPARE(d->seams->messages.size(), 1);
        QVERIFY2(d->seams->messages[0].text.contains(QDir::toNativeSeparators(logPath())),
                 qPrintable(d->seams->messages[0].text));
        QVERIFY(opened.isEmpty());

        d->seams->messages.clear();
        d->startTry(FlagWithoutMap, MiddleEast);
        play({QStringLiteral("イエメン")});
        QCOMPARE(messagesBut(QStringLiteral("Enter")).size(), 1);
        QCOMPARE(fileBytes(logPath()), garbage);
        QCOMPARE(opened, QStringList{QStringLiteral("frmSEISEKI:成績")});
        QVERIFY(gradeWindowControls(seiseki)->Ric2->toPlainText().contains(
            QStringLiteral("\nイエメン\n")));
        QVERIFY(!panel()->imgRetry2->isVisible());
    }

    // Start-up goes on without the certificate picture; the screen names the file when it is
    // shown, and the try is graded as ever.
    void aMissingCertificateIsNamedWhenTheScreenShows() {
        world->removeFile(QStringLiteral("shou.jpg"));
        start();
        QVERIFY(d->seams->messages.isEmpty());
        d->startTry(FlagWithoutMap, MiddleEast);
        play();
        QCOMPARE(opened, QStringList{QStringLiteral("frmTassei:テラヴィア")});
        QCOMPARE(d->seams->messages.size(), 1);
        QVERIFY2(d->seams->messages[0].text.contains(
                     QDir::toNativeSeparators(world->file(QStringLiteral("shou.jpg")))),
                 qPrintable(d->seams->messages[0].text));
        QVERIFY(log().endsWith(QStringLiteral("3問 全問正解\n") + kStars));
        QVERIFY(!w()->tryModel.active());
    }
    // Main loads both windows hidden, also without the certificate picture, and 成績表示 from
    // the mode panel opens the whole log.
    void mainLoadsTheGradeWindowsHidden() {
        world->removeFile(QStringLiteral("shou.jpg"));
        const QString previousDir = QDir::currentPath();
        QDir::setCurrent(world->path());
        auto& seams = testing_seams::install();
        seams.onModal = [](QDialog* dialog) {
            auto* login = qobject_cast<app::frmLogin*>(dialog);
            QVERIFY(login);
            loginControls(login)->txtUserName->setText(kUser);
            QTest::keyClick(loginControls(login)->txtUserName, Qt::Key_Return);
        };
        std::unique_ptr<app::frmWorldMain> main(app::Main());
        QDir::setCurrent(previousDir);
        QVERIFY(main);
        QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messageTexts().join(u'|')));
        QPointer<grades::frmSEISEKI> gradeWindow = main->gradeWindows.gradeWindow();
        QPointer<grades::frmTassei> certificate = main->gradeWindows.certificate();
        QVERIFY(gradeWindow && certificate);
        QVERIFY(!gradeWindow->isVisible() && !certificate->isVisible());
        QVERIFY(control<QLabel>(certificate, "Image1")->pixmap().isNull());

        QStringList shown;
        seams.onModal = [&](QDialog* dialog) {
            shown << dialog->objectName() + QLatin1Char(':') + dialog->windowTitle();
        };
        main->menu.mnuSeiseki->trigger();
        QCOMPARE(shown, QStringList{QStringLiteral("frmSEISEKI:累計成績")});
        QVERIFY(seams.messages.isEmpty());  // no log yet: an empty one

        main.reset();  // with the windows start-up loaded beside it
        testing_seams::reset();
        QVERIFY(!gradeWindow && !certificate);
    }
};

QTEST_MAIN(TestGradeWindows)
#include "test_grade_windows.moc"
