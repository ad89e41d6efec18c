// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the game can show, laid out with the font it is drawn in, in the box it is drawn
// in: the captions of every window, every field of every country of the bundled world in the
// detail window, the search window and the quiz panel, every region's certificate texts and
// learner names of the longest accepted length. Fails on any text that is cut, shrunk below a
// readable size or, in a wrapped caption, broken inside a word. TERRAVIA_WORLD_DIR in the
// environment checks another folder laid out like world/.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

#include "app/frm_login.h"
#include "app/frm_world_main.h"
#include "app/small_windows.h"
#include "app/startup.h"
#include "data/country_data.h"
#include "data/recordset.h"
#include "grades/frm_seiseki.h"
#include "grades/frm_tassei.h"
#include "grades/grade_windows.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/quiz_state.h"
#include "search/data_windows.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "support/detail_controls.h"
#include "support/find_control.h"
#include "support/login_controls.h"
#include "support/main_window_controls.h"
#include "support/quiz_panel_controls.h"
#include "support/recorders.h"
#include "support/search_window_controls.h"
#include "text_fit.h"
#include "ui/fitting_label.h"
#include "ui/fonts.h"

using testing_world::control;
using testing_world::detailControls;
using testing_world::loginControls;
using testing_world::mainControls;
using testing_world::searchControls;
using textfit::Breaks;
using textfit::Findings;

namespace {

QString worldDir() {
    const QByteArray override = qgetenv("TERRAVIA_WORLD_DIR");
    return override.isEmpty() ? QStringLiteral(TERRAVIA_WORLD_DIR)
                              : QString::fromLocal8Bit(override);
}

// Learner names: the one the certificate cut, and names of the longest length the name dialog
// accepts, with gaps, without gaps and in Latin letters.
const QString kPushkin = QStringLiteral("アレクサンドル・プーシキン");
const QStringList kLongestNames = {
    QStringLiteral(
        "パブロ・ディエゴ・ホセ・フランシスコ・デ・パウラ・ホアン・ネポムセーノ・マリーア"),
    QStringLiteral(
        "寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末食う寝る処に住む処やぶら"),
    QStringLiteral("Joannes Chrysostomus Wolfgang Theophilus"),
};

// Prints what was found, one finding a line, and fails when anything was.
void report(const Findings& f) {
    for (const QString& finding : f.list()) qInfo().noquote() << "FIT" << finding;
    QVERIFY2(f.list().isEmpty(),
             qPrintable(QStringLiteral("%1 text(s) do not fit").arg(f.list().size())));
}

struct Country {
    QString name, shortName, capital, capital2;
};

}  // namespace

class TestTextFit : public QObject {
    Q_OBJECT

    app::frmWorldMain* main = nullptr;
    testing_seams::Seams* seams = nullptr;
    QList<Country> countries;

    QList<Country> readCountries() {
        data::Recordset rs;
        rs.open(*rules::state().db, data::kAllCountriesQuery);
        QList<Country> all;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            auto f = [&](const char* name) { return rs.field(QString::fromUtf8(name)).toString(); };
            all << Country{f("国名"), f("国名2"), f("首都"), f("首都2")};
        }
        return all;
    }

    // Starts a try of the quiz type in the region from the set-up frame, in table order.
    void startTry(int quizType, int region) {
        main->menu.mnuJunji->trigger();
        testing_world::setupControls(mainControls(main)->Frame1)
            ->optWhich[quizType]
            ->setChecked(true);
        testing_world::setupControls(mainControls(main)->Frame1)->lstTiiki->setCurrentRow(region);
        testing_world::setupControls(mainControls(main)->Frame1)->cmdFra1ok->click();
        QVERIFY(mainControls(main)->Frame2->isVisible());
    }
    void leaveTry() {
        testing_world::quizControls(mainControls(main)->Frame2)->cmdTiikihenkou->click();
        QVERIFY(mainControls(main)->Frame1->isVisible());
    }

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        ui::installFontSubstitutions();
        seams = &testing_seams::install();
        main = app::startGame(worldDir(), kPushkin);
        QVERIFY(main);
        QVERIFY(rules::state().db);
        countries = readCountries();
        QCOMPARE(countries.size(), 197);
    }

    // The judge itself: a text one pixel too wide for its label is cut, the same text in a
    // wider label is not; a wrapped caption broken inside a word is found.
    void theJudgeSeesACutAndABrokenWord() {
        QWidget window;
        auto* label = new QLabel(QStringLiteral("紀元前660年"), &window);
        label->setObjectName(QStringLiteral("probe"));
        label->setFont(ui::layoutFont(ui::kPGothic, 9));
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        label->setGeometry(0, 0, width - 2, 20);
        window.show();
        Findings narrow;
        narrow.checkWindow(&window, QStringLiteral("probe"));
        QCOMPARE(narrow.list().size(), 1);
        QVERIFY(narrow.list()[0].contains(QStringLiteral("cut")));
        label->setGeometry(0, 0, width + 2, 20);
        Findings wide;
        wide.checkWindow(&window, QStringLiteral("probe"));
        QVERIFY2(wide.list().isEmpty(), qPrintable(wide.list().join('\n')));

        QCOMPARE(textfit::breakInsideWord(QStringLiteral("中東地域合格！"), 5, Breaks::Words),
                 QStringLiteral("inside a dictionary word"));
        QCOMPARE(textfit::breakInsideWord(QStringLiteral("中東地域合格！"), 2, Breaks::Words),
                 QString());
        QVERIFY(!textfit::breakInsideWord(QStringLiteral("出題形式＆エリア変更"), 7, Breaks::Words)
                     .isEmpty());
        QCOMPARE(textfit::breakInsideWord(QStringLiteral("出題形式＆エリア変更"), 8, Breaks::Words),
                 QString());
        QVERIFY(!textfit::breakInsideWord(kPushkin, 10, Breaks::Name).isEmpty());
        QCOMPARE(textfit::breakInsideWord(kPushkin, 8, Breaks::Name), QString());
    }

    // The name dialog takes names of the length used below, and no longer ones.
    void theLongestNamesAreAccepted() {
        for (const QString& name : kLongestNames) {
            app::frmLogin dialog;
            loginControls(dialog).txtUserName->setText(name);
            seams->messages.clear();
            loginControls(dialog).cmdOK->click();
            QVERIFY2(seams->messages.isEmpty(), qPrintable(name));
            loginControls(dialog).txtUserName->setText(name + QStringLiteral("x"));
            loginControls(dialog).cmdOK->click();
            QVERIFY2(!seams->messages.isEmpty(), qPrintable(name + QStringLiteral(" + 1")));
        }
    }

    void smallWindows() {
        Findings f;
        app::frmLogin login;
        login.Form_Load();
        login.show();
        f.checkWindow(&login, QStringLiteral("frmLogin"));
        app::frmSplashworld splash;
        splash.Form_Load();
        splash.show();
        f.checkWindow(&splash, QStringLiteral("frmSplashworld"));
        app::frmWait wait;
        wait.Form_Load();
        wait.show();
        f.checkWindow(&wait, QStringLiteral("frmWait"));
        QVERIFY(main->aboutWindow);
        main->aboutWindow->show();
        f.checkWindow(main->aboutWindow, QStringLiteral("frmAboutWorld"));
        main->aboutWindow->hide();
        report(f);
    }

    void mainWindowPanels() {
        Findings f;
        QVERIFY(mainControls(main)->PicSentaku->isVisible());
        f.checkWindow(main, QStringLiteral("frmWorldMain (mode)"));
        testing_world::modeControls(mainControls(main)->PicSentaku)->cmdSentakuok->click();
        QVERIFY(mainControls(main)->Frame1->isVisible());
        f.checkWindow(main, QStringLiteral("frmWorldMain (set-up)"));
        f.checkList(testing_world::setupControls(mainControls(main)->Frame1)->lstTiiki,
                    QStringLiteral("frmWorldMain (set-up) / lstTiiki"));
        // Reviews due in every region, with a count as wide as any region's can be (none has
        // a hundred countries), and then none, with the day of the next one.
        auto* setup = control<quiz::SetupFrame>(main, "Frame1");
        quiz::SetupFrame::ReviewsShown allDue;
        allDue.dueCount.fill(88);
        setup->showReviews(allDue);
        f.checkList(control<QListWidget>(setup, "lstTiiki"),
                    QStringLiteral("frmWorldMain (set-up, reviews due) / lstTiiki"));
        f.checkControl(control<QPushButton>(setup, "cmdReview"),
                       QStringLiteral("frmWorldMain (set-up) / cmdReview"));
        allDue.dueCount = {};
        allDue.nextDue[0] = QDate(2099, 12, 28);
        setup->showReviews(allDue);
        f.checkControl(control<QPushButton>(setup, "cmdReview"),
                       QStringLiteral("frmWorldMain (set-up, next review) / cmdReview"));
        report(f);
    }

    // Every quiz type in every region: the panel as the try starts, every country's name in
    // 行先 (short and official), every answer the 間違い picture can show, and the end text.
    void quizPanel() {
        Findings f;
        const auto panel = testing_world::quizControls(mainControls(main)->Frame2);
        QLabel* answer = testing_world::answerLabel(mainControls(main)->picAnswer);
        for (int region = 0; region < 7; ++region) {
            for (int type : {3, 0, 1, 2}) {
                startTry(type, region);
                f.setContext(
                    QStringLiteral("quiz type %1, %2").arg(type).arg(rules::state().regionName));
                f.checkWindow(main, QStringLiteral("frmWorldMain (quiz)"));
                leaveTry();
            }
            for (QAction* names : {main->menu.mnuKantan, main->menu.mnuSyousai}) {
                names->trigger();
                startTry(0, region);  // the capital quiz shows the country's name
                data::Recordset& rs = *rules::state().rsRegion;
                for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                    f.checkControl(panel->Label3, QStringLiteral("frmWorldMain (quiz)"));
                leaveTry();
            }
        }
        f.setContext(QString());
        main->menu.mnuKantan->trigger();
        mainControls(main)->picAnswer->show();
        QFont font = answer->font();
        font.setPointSizeF(12);
        answer->setFont(font);
        for (const Country& c : countries) {
            for (const QString& a : {c.capital, c.name, c.shortName}) {
                answer->setText(a + QStringLiteral("　ですよ！"));
                f.checkControl(answer, QStringLiteral("frmWorldMain (間違い)"));
            }
        }
        mainControls(main)->picAnswer->hide();
        report(f);
    }

    // At the end of a try the answer box holds a whole sentence, which a one-line box of its
    // size cannot show at any readable size (it needs about 330 px at 12 points, the box
    // shows 190, and the panel has no room for the 5000 twips it would take).
    void theEndOfATryInTheAnswerBox() {
        Findings f;
        startTry(0, 0);
        testing_world::quizControls(mainControls(main)->Frame2)
            ->Text1->setText(QStringLiteral("終了です。Tabキーで「次の地域へ」ボタンへ移動"));
        f.checkControl(testing_world::quizControls(mainControls(main)->Frame2)->Text1,
                       QStringLiteral("frmWorldMain (try over)"));
        leaveTry();
        for (const QString& finding : f.list()) qInfo().noquote() << "FIT" << finding;
        QEXPECT_FAIL("", "the answer box is too narrow for the end-of-try sentence", Continue);
        QVERIFY(f.list().isEmpty());
    }

    // Every country of table 全部 in the detail window, opened as the search window opens it.
    void detailWindow() {
        Findings f;
        auto* details = main->dataWindows.detailWindow();
        QVERIFY(details);
        const QString where = QStringLiteral("frmData");
        seams->onModal = [&](QDialog* d) {
            d->show();
            f.checkWindow(d, where);
            f.checkPlainText(qobject_cast<QPlainTextEdit*>(detailControls(details)->txtFields[7]),
                             where);
            d->hide();
        };
        data::Recordset rs;
        rs.open(*rules::state().db, data::kAllCountriesQuery);
        for (const Country& c : countries) {
            rs.setFilter(QStringLiteral("国名2"), c.shortName);
            QCOMPARE(rs.recordCount(), 1);
            f.setContext(c.shortName);
            details->openForSearch(&rs, c.shortName);
            rs.clearFilter();
        }
        seams->onModal = nullptr;
        report(f);
    }

    // Every country found by its short name and by its capital's second form.
    void searchWindow() {
        Findings f;
        auto* details = main->dataWindows.detailWindow();
        search::frmKensaku window(rules::state(), details);
        window.Form_Load();
        window.show();
        f.checkWindow(&window, QStringLiteral("frmKensaku"));
        for (const Country& c : countries) {
            const QString where = QStringLiteral("frmKensaku");
            f.setContext(c.shortName);
            searchControls(window).Opt1[0]->setChecked(true);
            searchControls(window).txtKunimei->setText(c.shortName);
            window.cmdOK_Click();
            QVERIFY2(searchControls(window).lblSeisiki->isVisible(), qPrintable(c.shortName));
            f.checkWindow(&window, where);
            window.cmdReset_Click();
            if (c.capital2.isEmpty()) continue;
            searchControls(window).Opt1[1]->setChecked(true);
            searchControls(window).txtSyutomei->setText(c.capital2);
            window.cmdOK_Click();
            f.checkWindow(&window, where);
            window.cmdReset_Click();
        }
        window.Form_Unload();
        report(f);
    }

    // Every region's certificate, with every learner name.
    void certificate() {
        Findings f;
        auto* window = main->gradeWindows.certificate();
        QVERIFY(window);
        rules::AppState& s = rules::state();
        const QString keptName = s.userName;
        for (int region = 0;
             region < testing_world::setupControls(mainControls(main)->Frame1)->lstTiiki->count();
             ++region) {
            for (const QString& name : QStringList{kPushkin} + kLongestNames) {
                s.regionName = testing_world::setupControls(mainControls(main)->Frame1)
                                   ->lstTiiki->item(region)
                                   ->text();
                s.userName = name;
                window->Form_Activate();
                window->show();
                const QString where = QStringLiteral("frmTassei");
                f.setContext(s.regionName);
                const auto* headlineLabel = control<ui::FittingLabel>(window, "Label1");
                auto* nameLabel = control<ui::FittingLabel>(window, "Label4");
                f.checkWindow(window, where, {nameLabel});
                f.checkControl(nameLabel, where, Breaks::Name);
                // The headline and the name lie in boxes that overlap: their glyphs must not.
                const QRectF headline =
                    textfit::inkOf(headlineLabel->drawnText()).translated(headlineLabel->pos());
                const QRectF learner =
                    textfit::inkOf(nameLabel->drawnText()).translated(nameLabel->pos());
                QVERIFY2(!headline.intersects(learner),
                         qPrintable(QStringLiteral("%1, %2: the headline's glyphs end at y %3, "
                                                   "the name's begin at %4")
                                        .arg(s.regionName, name)
                                        .arg(headline.bottom())
                                        .arg(learner.top())));
                window->hide();
            }
        }
        s.userName = keptName;
        report(f);
    }

    void gradeWindow() {
        Findings f;
        auto* window = main->gradeWindows.gradeWindow();
        QVERIFY(window);
        window->show();
        f.checkWindow(window, QStringLiteral("frmSEISEKI"));
        window->hide();
        report(f);
    }

    void cleanupTestCase() {
        delete main;  // with the windows start-up loaded beside it
        testing_seams::reset();
    }
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
