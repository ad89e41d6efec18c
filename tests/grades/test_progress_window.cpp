// SPDX-License-Identifier: GPL-3.0-or-later
// 成績の推移 on the real main window: opened from the ファイル menu and from the grade window,
// refused during a try, following the choice of learner, region and quiz type, and its retry
// of the most-missed countries asking exactly them and writing its record.

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QXYSeries>
#include <QtTest>

#include "core/platform.h"
#include "grades/frm_seiseki.h"
#include "grades/frm_tassei.h"
#include "grades/grade_windows.h"
#include "grades/knowledge_map.h"
#include "grades/progress_window.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/grade_log.h"
#include "rules/grade_record.h"
#include "rules/quiz_state.h"
#include "support/grade_window_controls.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/map_fixture.h"
#include "support/progress_window_controls.h"
#include "support/test_world.h"

using testing_world::gradeWindowControls;
using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::progressControls;
using testing_world::TestWorld;

namespace {

const QString kUser = QStringLiteral("太郎");
enum QuizType { Capital = 0, FlagWithMap = 1, FlagWithoutMap = 2, CountryName = 3 };
enum Region { Asia = 0, Europe = 3, Nis = 6 };

// The table as rows of "country times".
QStringList rowsOf(const QTableWidget* table) {
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + QLatin1Char(' ') + table->item(r, 1)->text();
    return rows;
}

// Points of each series of the chart, by the series' name.
QStringList pointsOf(const QChartView* view) {
    QStringList shown;
    for (QAbstractSeries* s : view->chart()->series()) {
        QStringList ys;
        for (const QPointF& p : static_cast<QXYSeries*>(s)->points())
            ys << QString::number(qRound(p.y()));
        shown << s->name() + QLatin1Char(':') + ys.join(QLatin1Char(','));
    }
    return shown;
}

void choose(QComboBox* list, const QString& text) {
    const int at = list->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    list->setCurrentIndex(at);
}

}  // namespace

class TestProgressWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    std::unique_ptr<MainWindowDriver> d;
    QPointer<grades::frmSEISEKI> seiseki;
    QStringList opened;
    // What the learner does in each window when it opens; by default reads it and closes it.
    std::function<void(grades::frmSEISEKI*)> inGradeWindow;
    std::function<void(grades::ProgressWindow*)> inProgress;
    int clock = 0;

    app::frmWorldMain* w() const { return d->w.get(); }
    testing_world::QuizPanelControls panel() const { return d->panel(); }
    QString logPath() const { return rules::gradeLogPath(world->path()); }

    void start() {
        d = std::make_unique<MainWindowDriver>(*world);
        rules::state().userName = kUser;
        seiseki = new grades::frmSEISEKI(rules::state());
        seiseki->Form_Load();
        d->w->loadedWindows.add(seiseki);
        auto* tassei = new grades::frmTassei(rules::state());
        d->w->loadedWindows.add(tassei);
        d->w->gradeWindows.setWindows(seiseki, tassei);
        d->seams->onModal = [this](QDialog* dialog) {
            opened << dialog->objectName() + QLatin1Char(':') + dialog->windowTitle();
            if (auto* g = qobject_cast<grades::frmSEISEKI*>(dialog); g && inGradeWindow)
                inGradeWindow(g);
            else if (auto* p = qobject_cast<grades::ProgressWindow*>(dialog); p && inProgress)
                inProgress(p);
            else
                press(dialog, Qt::Key_Escape);
            // Once a window has closed, the window system makes the one below it active.
            if (!dialog->isVisible()) {
                QWidget* below =
                    seiseki && seiseki->isVisible() ? static_cast<QWidget*>(seiseki) : w();
                below->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(below));
            }
        };
    }

    void press(QDialog* dialog, Qt::Key key) {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == dialog ? target : dialog, key);
    }

    QString rightAnswer() const {
        return testing_world::setupControls(mainControls(w())->Frame1)
                       ->optWhich[Capital]
                       ->isChecked()
                   ? panel()->txtFields0->text()
                   : d->expectedName();
    }

    // Answers the remaining questions, those in `wrong` wrongly; the asked names in order.
    QStringList play(const QStringList& wrong = {}, QStringList* counts = nullptr) {
        QStringList asked;
        while (panel()->txtKaisuu->text() != QStringLiteral("終") && asked.size() <= 60) {
            const QString name = d->expectedName();
            asked << name;
            if (counts) *counts << panel()->txtKaisuu->text();
            // Each try a minute later, so that the chart has them in order.
            core::setClock([t = ++clock] {
                return QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)).addSecs(60 * t);
            });
            panel()->Text1->setText(wrong.contains(name) ? QStringLiteral("?") : rightAnswer());
            QTest::keyClick(panel()->Text1, Qt::Key_Return);
        }
        return asked;
    }

    void playTry(int type, int region, const QStringList& wrong) {
        d->startTry(type, region);
        play(wrong);
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
        testing_world::writePicture(world->path(), QStringLiteral("\\shou.jpg"), QSize(338, 356),
                                    QColor(240, 220, 160));
        opened.clear();
        inGradeWindow = nullptr;
        inProgress = nullptr;
        clock = 0;
    }
    void cleanup() {
        d.reset();
        world.reset();
    }

    // From the ファイル menu after tries of two learners: the current learner, the region and
    // quiz type of the last try; the chart and table follow each choice at once.
    void followsTheChoiceOfLearnerRegionAndType() {
        // Another learner's try and a note of the learner's own are in the log already.
        rules::GradeInputs other;
        other.userName = QStringLiteral("花子");
        other.regionName = QStringLiteral("ヨーロッパ");
        other.quizTypeName = QStringLiteral("首都当て問題");
        other.when = QDateTime(QDate(2024, 3, 1), QTime(8, 0, 0));
        other.gradedTotal = 3;
        other.mistakes = {QStringLiteral("チェコ\tプラハ")};
        rules::saveGradeLog(logPath(),
                            QStringLiteral("\nメモ: 来週はヨーロッパ") + rules::gradeRecord(other));
        start();
        playTry(CountryName, Asia, {QStringLiteral("中国"), QStringLiteral("日本")});
        playTry(CountryName, Asia, {QStringLiteral("日本")});
        playTry(CountryName, Asia, {});

        QStringList learners, chart, table, chartOfOther, tableOfOther, tableOfCapitals;
        QString region, type, count, described, otherChoice;
        inProgress = [&](grades::ProgressWindow* p) {
            for (int i = 0; i < progressControls(p)->learnerList->count(); ++i)
                learners << progressControls(p)->learnerList->itemText(i);
            region = progressControls(p)->regionList->currentText();
            type = progressControls(p)->quizTypeList->currentText();
            count = progressControls(p)->readCount->text();
            chart = pointsOf(progressControls(p)->chartView);
            described = progressControls(p)->chartView->accessibleDescription();
            table = rowsOf(progressControls(p)->missedTable);
            choose(progressControls(p)->quizTypeList, QStringLiteral("首都当て問題"));
            tableOfCapitals = rowsOf(progressControls(p)->missedTable);
            // Another learner: the region and type of their latest try.
            choose(progressControls(p)->learnerList, QStringLiteral("花子"));
            otherChoice = progressControls(p)->regionList->currentText() + QLatin1Char(' ') +
                          progressControls(p)->quizTypeList->currentText();
            chartOfOther = pointsOf(progressControls(p)->chartView);
            tableOfOther = rowsOf(progressControls(p)->missedTable);
            press(p, Qt::Key_Escape);
            QVERIFY(!p->isVisible());
        };
        opened.clear();
        w()->menu.mnuProgress->trigger();

        QCOMPARE(d->seams->messageTexts().filter(QStringLiteral("成績")), QStringList());
        QCOMPARE(opened, QStringList{QStringLiteral("ProgressWindow:成績の推移")});
        QCOMPARE(learners, (QStringList{kUser, QStringLiteral("花子")}));
        QCOMPARE(region, QStringLiteral("アジア"));
        QCOMPARE(type, QStringLiteral("国名当て問題"));
        QVERIFY2(count.contains(QStringLiteral("記録 4 件")), qPrintable(count));
        QVERIFY2(count.contains(QStringLiteral("記録でない 1 行")), qPrintable(count));
        // A rising line of full tries; the faultless one is also the certificate's mark.
        QCOMPARE(chart, (QStringList{"通常のトライ:50,75,100",
                                     "ミスしたとこだけリトライ:", "全問正解（合格証）:100"}));
        QCOMPARE(described, QStringLiteral("2024/03/05 9:04:00 通常 50%\n"
                                           "2024/03/05 9:08:00 通常 75%\n"
                                           "2024/03/05 9:12:00 通常 100% 全問正解"));
        QCOMPARE(table, (QStringList{"日本 2", "中国 1"}));
        QCOMPARE(tableOfCapitals, QStringList());
        QCOMPARE(otherChoice, QStringLiteral("ヨーロッパ 首都当て問題"));
        QCOMPARE(chartOfOther, (QStringList{"通常のトライ:67",
                                            "ミスしたとこだけリトライ:", "全問正解（合格証）:"}));
        QCOMPARE(tableOfOther, QStringList{QStringLiteral("チェコ 1")});
        QVERIFY(!w()->tryModel.active());
        QVERIFY(d->seams->messageTexts().filter(QStringLiteral("トライ中")).isEmpty());
    }

    // A faultless try's star is drawn whole inside the plot; a record dated in the future is
    // named and kept off the time line, which spans the day of the tries from midnight.
    void theChartKeepsItsMarksWholeAndTheFutureOff() {
        rules::GradeInputs future;
        future.userName = kUser;
        future.regionName = QStringLiteral("アジア");
        future.quizTypeName = QStringLiteral("国名当て問題");
        future.when = QDateTime(QDate(2031, 1, 5), QTime(9, 0, 0));
        future.gradedTotal = 3;
        rules::saveGradeLog(logPath(), rules::gradeRecord(future));
        start();
        playTry(CountryName, Asia, {});

        QString count;
        QRectF plot, star;
        QDateTime from, to;
        inProgress = [&](grades::ProgressWindow* p) {
            QVERIFY(QTest::qWaitForWindowExposed(p));
            QChart* chart = progressControls(p)->chartView->chart();
            for (QAbstractSeries* s : chart->series()) {
                auto* marks = qobject_cast<QScatterSeries*>(s);
                if (!marks || s->name() != QStringLiteral("全問正解（合格証）")) continue;
                QCOMPARE(marks->points().size(), 1);
                const qreal half = marks->markerSize() / 2;
                const QPointF at = chart->mapToPosition(marks->points()[0], marks);
                star = QRectF(at - QPointF(half, half), QSizeF(2 * half, 2 * half));
            }
            plot = chart->plotArea();
            const auto* time = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
            QVERIFY(time);
            from = time->min();
            to = time->max();
            count = progressControls(p)->readCount->text();
            press(p, Qt::Key_Escape);
        };
        w()->menu.mnuProgress->trigger();

        QVERIFY2(
            !star.isEmpty() && plot.contains(star),
            qPrintable(QStringLiteral("star top %1, plot top %2").arg(star.top()).arg(plot.top())));
        QCOMPARE(from, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(to, QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        QVERIFY2(count.contains(QStringLiteral("トライ: 2 回")) &&
                     count.contains(QStringLiteral("未来の日付の 1 回（2031/01/05 9:00:00）")),
                 qPrintable(count));
    }

    // Refused during a try as 成績表示 is; after the last answer the grade window's button
    // opens it over the grade window, and 戻る there comes back to the grade window.
    void refusedDuringATryOpenedFromTheGradeWindow() {
        start();
        d->startTry(CountryName, Asia);
        w()->menu.mnuProgress->trigger();
        QCOMPARE(d->seams->messageTexts(), QStringList{QStringLiteral("トライ中は見れません！")});
        QCOMPARE(d->seams->messages[0].title, QStringLiteral("この未熟者め！"));
        QCOMPARE(d->seams->messages[0].icon, ui::Icon::None);
        QCOMPARE(opened, QStringList());

        bool gradeWindowShownAfter = false;
        inGradeWindow = [&](grades::frmSEISEKI* g) {
            QVERIFY(gradeWindowControls(g)->cmdProgress->isVisible());
            QVERIFY(gradeWindowControls(g)->cmdProgress->geometry().left() >
                    gradeWindowControls(g)->cmdRuikei->geometry().right());
            gradeWindowControls(g)->cmdProgress->click();
            gradeWindowShownAfter = g->isVisible();
            press(g, Qt::Key_Return);  // 戻る
        };
        inProgress = [&](grades::ProgressWindow* p) { progressControls(p)->cmdBack->click(); };
        d->seams->messages.clear();
        play({QStringLiteral("中国")});
        QCOMPARE(opened, (QStringList{"frmSEISEKI:成績", "ProgressWindow:成績の推移"}));
        QVERIFY(gradeWindowShownAfter);
        QVERIFY(d->seams->messageTexts().filter(QStringLiteral("トライ中")).isEmpty());
        QVERIFY(!w()->tryModel.active());
    }

    // From the menu after a try of another region and type: the retry takes the window's
    // choice and asks the most-missed countries, most often first and of equal counts the
    // latest first, as the mistakes-only retry asks; its record is a retry's.
    void retryOfTheMostMissedFromTheMenu() {
        start();
        // asked: 中国, モンゴル, イギリス, 日本
        playTry(Capital, Asia, {QStringLiteral("中国"), QStringLiteral("モンゴル")});
        playTry(Capital, Asia, {QStringLiteral("モンゴル"), QStringLiteral("イギリス")});
        playTry(Capital, Asia, {QStringLiteral("モンゴル")});
        playTry(CountryName, Nis, {});

        QStringList table;
        bool enabled = false;
        inProgress = [&](grades::ProgressWindow* p) {
            QCOMPARE(progressControls(p)->regionList->currentText(), QStringLiteral("NIS"));
            QVERIFY(!progressControls(p)->cmdRetryMissed->isEnabled());  // nothing missed there
            choose(progressControls(p)->regionList, QStringLiteral("アジア"));
            choose(progressControls(p)->quizTypeList, QStringLiteral("首都当て問題"));
            table = rowsOf(progressControls(p)->missedTable);
            enabled = progressControls(p)->cmdRetryMissed->isEnabled();
            progressControls(p)->cmdRetryMissed->click();
        };
        const QString before = rules::loadGradeLog(logPath());
        d->seams->sounds.clear();
        w()->menu.mnuProgress->trigger();
        QCOMPARE(table, (QStringList{"モンゴル 3", "イギリス 1", "中国 1"}));
        QVERIFY(enabled);

        QCOMPARE(w()->windowTitle(), QStringLiteral("アジア  首都当て問題リトライ"));
        QVERIFY(testing_world::setupControls(mainControls(w())->Frame1)
                    ->optWhich[Capital]
                    ->isChecked());
        QCOMPARE(mainControls(w())->client->palette().color(QPalette::Window),
                 QColor(255, 128, 255));
        QVERIFY(panel()->cmdreTryOk->isVisible() && !panel()->cmdOK->isVisible());
        QVERIFY(w()->tryModel.active());
        QCOMPARE(w()->focusWidget(), panel()->Text1);

        QStringList counts;
        inGradeWindow = [&](grades::frmSEISEKI* g) { press(g, Qt::Key_Return); };
        QCOMPARE(play({QStringLiteral("中国")}, &counts),
                 (QStringList{"モンゴル", "イギリス", "中国"}));
        QCOMPARE(counts, (QStringList{"3", "2", "1"}));
        const QString added = rules::loadGradeLog(logPath()).mid(before.size());
        QVERIFY2(added.contains(QStringLiteral("\n\tアジア  首都当て問題リトライ\n中国\t北京\n")),
                 qPrintable(added));
        QVERIFY2(added.endsWith(QString(48, QLatin1Char(' ')) + QStringLiteral("間違い  1/3\n") +
                                QString(45, QLatin1Char('*'))),
                 qPrintable(added));
        QVERIFY(panel()->imgRetry2->isVisible());  // its own mistake can be retried again
    }

    // The map of what the learner knows, as a learner uses it: its tab clicked, a country
    // rested on names its last answer and its times; the tint follows the quiz type (grey where
    // never asked); a click on a country missed selects its row, on one never missed says so;
    // a click on an overview cell chooses its region and type. The window fits 1024 × 768.
    void theMapOfWhatTheLearnerKnowsAndTheOverview() {
        start();
        playTry(CountryName, Asia, {QStringLiteral("中国")});
        playTry(CountryName, Asia, {});

        QString hover, neverMissed, asiaNames, chosen;
        QStringList selected, selectedAfter;
        bool greyWhereNeverAsked = false, tintedWhereAsked = false;
        QSize size;
        inProgress = [&](grades::ProgressWindow* p) {
            QVERIFY(QTest::qWaitForWindowExposed(p));
            size = p->size().expandedTo(p->minimumSizeHint());
            QTabBar* tabs = progressControls(p)->views->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QCOMPARE(progressControls(p)->views->currentWidget(),
                     progressControls(p)->knowledgeMap);
            grades::KnowledgePicture* map = progressControls(p)->knowledgePicture;
            QVERIFY(QTest::qWaitForWindowExposed(map));
            const QPoint china = map->pointOf(2), japan = map->pointOf(1);
            QVERIFY(!china.isNull() && !japan.isNull());

            // Moved through the window, as the window system moves it: the widget overload sets
            // the cursor, which the offscreen screen (smaller than the window) may not reach.
            QTest::mouseMove(p->windowHandle(), map->mapTo(p, china));
            hover = progressControls(p)->knowledgeLine->text();
            const QColor named = map->grab().toImage().pixelColor(china * map->devicePixelRatioF());
            tintedWhereAsked = named.red() != named.blue() || named.green() != named.blue();

            QTest::mouseClick(map, Qt::LeftButton, {}, china);
            for (QTableWidgetItem* item : progressControls(p)->missedTable->selectedItems())
                if (item->column() == 0) selected << item->text();
            QTest::mouseClick(map, Qt::LeftButton, {}, japan);
            neverMissed = progressControls(p)->knowledgeLine->text();
            selectedAfter = QStringList();
            for (QTableWidgetItem* item : progressControls(p)->missedTable->selectedItems())
                selectedAfter << item->text();

            const int names = 0, capitals = 1;  // the overview's columns, as on screen
            asiaNames = progressControls(p)->overviewTable->item(Asia, names)->text();
            QTableWidget* overview = progressControls(p)->overviewTable;
            QTest::mouseClick(overview->viewport(), Qt::LeftButton, {},
                              overview->visualItemRect(overview->item(Europe, capitals)).center());
            chosen = progressControls(p)->regionList->currentText() + QLatin1Char(' ') +
                     progressControls(p)->quizTypeList->currentText();
            // Asia's capitals were never asked: its countries are grey.
            choose(progressControls(p)->regionList, QStringLiteral("アジア"));
            const QColor grey = map->grab().toImage().pixelColor(china * map->devicePixelRatioF());
            greyWhereNeverAsked = grey.red() == grey.green() && grey.green() == grey.blue();
            press(p, Qt::Key_Escape);
        };
        w()->menu.mnuProgress->trigger();

        QVERIFY2(QRegularExpression(QStringLiteral("^中国　最後の答え: 正解　正解 1 回・間違い 1 回"
                                                   "　次の復習: (今日|\\d{4}/\\d{2}/\\d{2})$"))
                     .match(hover)
                     .hasMatch(),
                 qPrintable(hover));
        QVERIFY(tintedWhereAsked);
        QCOMPARE(selected, QStringList{QStringLiteral("中国")});
        QCOMPARE(neverMissed,
                 QStringLiteral("日本 はこの出題形式で間違えたことがないため、表にありません。"));
        QCOMPARE(selectedAfter, QStringList());
        QVERIFY2(asiaNames.startsWith(QStringLiteral("前回 100% 最高 100% ★")),
                 qPrintable(asiaNames));
        QCOMPARE(chosen, QStringLiteral("ヨーロッパ 首都当て問題"));
        QVERIFY(greyWhereNeverAsked);
        // Below the window's top at 500 twips, with room for a title bar.
        QVERIFY2(size.width() <= 1024 && size.height() <= 768 - 33 - 30,
                 qPrintable(QStringLiteral("%1×%2").arg(size.width()).arg(size.height())));
    }

    // A map without its picture of country numbers: the window opens all the same, with the
    // reason on the map's line and no box over it; the chart and the table are whole.
    void aMapWithoutItsNumbersIsNamedOnItsLine() {
        world->removeFile(QStringLiteral("asia_index.png"));
        start();
        playTry(CountryName, Asia, {QStringLiteral("中国")});
        QString line;
        QStringList table;
        inProgress = [&](grades::ProgressWindow* p) {
            QTabBar* tabs = progressControls(p)->views->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            line = progressControls(p)->knowledgeLine->text();
            table = rowsOf(progressControls(p)->missedTable);
            press(p, Qt::Key_Escape);
        };
        d->seams->messages.clear();
        w()->menu.mnuProgress->trigger();
        QCOMPARE(opened.filter(QStringLiteral("ProgressWindow")).size(), 1);
        QCOMPARE(d->seams->messageTexts(), QStringList());
        QVERIFY2(
            line.startsWith(QStringLiteral("地図を表示できません: 国の索引図が見つかりません")) &&
                line.contains(QStringLiteral("asia_index.png")),
            qPrintable(line));
        QCOMPARE(table, QStringList{QStringLiteral("中国 1")});
    }

    // From the grade window right after a try: the retry closes both windows and starts once
    // the end of the try is over, with the focus in the answer box.
    void retryOfTheMostMissedFromTheGradeWindow() {
        start();
        inGradeWindow = [&](grades::frmSEISEKI* g) {
            gradeWindowControls(g)->cmdProgress->click();
        };
        inProgress = [&](grades::ProgressWindow* p) {
            progressControls(p)->cmdRetryMissed->click();
        };
        playTry(FlagWithoutMap, Asia, {QStringLiteral("イギリス"), QStringLiteral("日本")});
        QCOMPARE(opened, (QStringList{"frmSEISEKI:成績", "ProgressWindow:成績の推移"}));
        QVERIFY(!seiseki->isVisible());

        QTRY_COMPARE(w()->windowTitle(), QStringLiteral("アジア  国旗当て問題(map無し)リトライ"));
        QCOMPARE(w()->focusWidget(), panel()->Text1);
        inGradeWindow = [&](grades::frmSEISEKI* g) { press(g, Qt::Key_Return); };
        // Of equal counts the one missed last first (asked: 中国, モンゴル, イギリス, 日本).
        QCOMPARE(play(), (QStringList{"日本", "イギリス"}));
        QVERIFY(rules::loadGradeLog(logPath()).endsWith(
            QStringLiteral("\n\tアジア  国旗当て問題(map無し)リトライ\n") +
            QString(45, QLatin1Char(' ')) + QStringLiteral("2問 リトライ正解\n") +
            QString(45, QLatin1Char('*'))));
    }
};

QTEST_MAIN(TestProgressWindow)
#include "test_progress_window.moc"
