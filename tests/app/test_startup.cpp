// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the name dialog and its saved settings, the main window's Load, closing and shutdown.

#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/frm_login.h"
#include "app/frm_world_main.h"
#include "app/launch.h"
#include "app/small_windows.h"
#include "app/startup.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/quiz_state.h"
#include "support/find_control.h"
#include "support/login_controls.h"
#include "support/main_window_controls.h"
#include "support/quiz_panel_controls.h"
#include "support/recorders.h"
#include "support/test_world.h"

using testing_world::control;
using testing_world::loginControls;
using testing_world::mainControls;
using testing_world::TestWorld;

namespace {

// The learner's settings file, read and written beside the program's own store to check it.
QSettings store() {
    // Each call makes its own QSettings. The class cannot be copied, so returning it works only
    // because the temporary is built directly in the caller's place. Changes made through it reach
    // the disk at the latest when that object is destroyed.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Terravia", "Terravia");
}

// Writes the Startup group as an earlier run would have left it. A null QString skips its key, so
// a test can store a tick without a name. An empty but non-null string would still be written. The
// local QSettings is destroyed on return, so the file is on disk before the caller goes on.
void setStored(const QString& chkname, const QString& txtname) {
    QSettings s = store();
    s.beginGroup("Startup");
    if (!chkname.isNull()) s.setValue("chkname", chkname);
    if (!txtname.isNull()) s.setValue("txtname", txtname);
}

// The fallback text keeps a key that was never written apart from one stored as an empty string,
// which a plain toString() would show alike.
QString stored(const char* key) {
    QSettings s = store();
    s.beginGroup("Startup");
    return s.value(key, QStringLiteral("<absent>")).toString();
}

// Looks for the object, not for its visibility: a splash that is hidden, or waiting for its
// deferred deletion, still counts as existing.
bool splashExists() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<app::frmSplashworld*>(w)) return true;
    }
    return false;
}

}  // namespace

// Runs the start-up path against a fresh TestWorld and an emptied settings store for each test
// function and each data row. Some tests drive a frmLogin directly through Form_Load and cmdOK;
// the others run app::Main or app::launch, where the handler in seams.onModal answers the name
// dialog. The seams record messages, sounds and program ends, so a test can check a refusal or a
// shutdown without a real message box or the process ending. The settings store, rules::state()
// and the working directory are shared by the whole process, so init and cleanup must reset them.
class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    // The working directory from before the first test; cleanup returns to it after each one.
    QString previousDir;

    // Runs Main with the name dialog answered by typing a name and pressing OK.
    app::frmWorldMain* startWithName(const QString& name) {
        // The handler stays installed after this method returns, so the name is captured by value.
        // A QVERIFY that fails in the handler leaves only the handler, not the test, which is why
        // callers also check the window they get back.
        auto& seams = testing_seams::install();
        seams.onModal = [name](QDialog* dialog) {
            auto* login = qobject_cast<app::frmLogin*>(dialog);
            QVERIFY(login);
            loginControls(login)->txtUserName->setText(name);
            QTest::keyClick(loginControls(login)->txtUserName, Qt::Key_Return);
        };
        return app::Main();
    }

  private slots:
    void initTestCase() {
        // Has to come before anything looks up a standard path, so that the tests get Qt's
        // separate test locations instead of the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        previousDir = QDir::currentPath();
    }
    void init() {
        // The temporary QSettings ends with this statement, so the store is already empty when the
        // test body opens its first dialog.
        store().clear();
        rules::resetState();
        world = std::make_unique<TestWorld>();
        // The program takes its start folder from the working directory: loadEndsOnTheModePanel
        // expects startDir to equal this path. It must be set before a test calls Main.
        QDir::setCurrent(world->path());
    }
    void cleanup() {
        // Deleting one window can destroy others it owns. The QPointers turn null when that
        // happens, and deleting null does nothing, so no window is deleted twice.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
        for (const auto& w : windows) delete w.data();
        testing_seams::reset();
        // The windows go first, while the world they were loaded from still exists, and the
        // process steps out of the world's folder before the world is released.
        QDir::setCurrent(previousDir);
        world.reset();
    }

    // One dialog takes two presses of OK: the first, with an empty box, leaves it unconfirmed, and
    // the second gets through. The two blanks must come back untrimmed both from userName() and
    // from the store.
    void firstRunAsksForANameAndStoresIt() {
        auto& seams = testing_seams::install();
        app::frmLogin login;
        login.Form_Load();
        QVERIFY(loginControls(login).txtUserName->isEnabled());
        QVERIFY(!loginControls(login).chkName->isChecked());
        QVERIFY(loginControls(login).txtUserName->text().isEmpty());
        loginControls(login).cmdOK->click();  // no name: refused with a message, the dialog stays
        QCOMPARE(seams.messages.size(), 1);
        QCOMPARE(seams.messages[0].text, QStringLiteral("名前が入力されていません！"));
        QCOMPARE(seams.messages[0].title, QStringLiteral("テラヴィア"));
        QCOMPARE(seams.messages[0].icon, ui::Icon::Exclamation);
        QVERIFY(!login.confirmed());
        loginControls(login).txtUserName->setText(QStringLiteral("  "));  // blanks are a name
        loginControls(login).chkName->setChecked(true);
        loginControls(login).cmdOK->click();
        QVERIFY(login.confirmed());
        QCOMPARE(login.userName(), QStringLiteral("  "));
        QCOMPARE(stored("chkname"), QStringLiteral("true"));
        QCOMPARE(stored("txtname"), QStringLiteral("  "));
    }

    // The rule the rows pin down: "false" means not remembered, while other text such as "yes"
    // counts as a tick, whatever its letter case.
    void rememberedNameRules_data() {
        QTest::addColumn<QString>("chkname");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("TRUE counts") << "TRUE" << true;
        QTest::newRow("any other text counts") << "yes" << true;
        QTest::newRow("false") << "false" << false;
    }
    // The store is filled before Form_Load, which reads it. A remembered name is shown in a locked
    // box; with "false" the stored name is not shown, although it is still in the file, and the
    // box is open.
    void rememberedNameRules() {
        QFETCH(QString, chkname);
        QFETCH(bool, remembered);
        setStored(chkname, QStringLiteral("花子"));
        app::frmLogin login;
        login.Form_Load();
        QCOMPARE(loginControls(login).chkName->isChecked(), remembered);
        QCOMPARE(loginControls(login).txtUserName->isEnabled(), !remembered);
        QCOMPARE(loginControls(login).txtUserName->text(),
                 remembered ? QStringLiteral("花子") : QString());
    }

    // Unticking saves only the tick. The store starts as true/花子, the learner unticks and enters
    // 次郎, and the store ends as false/花子: 次郎 serves this session alone. The next dialog therefore
    // opens empty and unlocked.
    void uncheckingKeepsTheOldName() {
        testing_seams::install();
        setStored(QStringLiteral("true"), QStringLiteral("花子"));
        {
            app::frmLogin login;
            login.Form_Load();
            loginControls(login).chkName->setChecked(false);
            QVERIFY(loginControls(login).txtUserName->isEnabled());
            loginControls(login).txtUserName->setText(QStringLiteral("次郎"));
            loginControls(login).cmdOK->click();
            QCOMPARE(login.userName(), QStringLiteral("次郎"));
        }
        QCOMPARE(stored("chkname"), QStringLiteral("false"));
        QCOMPARE(stored("txtname"), QStringLiteral("花子"));
        app::frmLogin next;
        next.Form_Load();
        QVERIFY(loginControls(next).txtUserName->text().isEmpty());
        QVERIFY(loginControls(next).txtUserName->isEnabled());
    }

    void cancelEndsBeforeTheSplash() {
        auto& seams = testing_seams::install();
        seams.onModal = [](QDialog* dialog) {
            QTest::keyClick(loginControls(qobject_cast<app::frmLogin*>(dialog))->txtUserName,
                            Qt::Key_Escape);
        };
        // Main returns null when the dialog is cancelled, so its callers must check the pointer.
        // The end of the program is only counted by the seam, which lets the test continue.
        QVERIFY(app::Main() == nullptr);
        QCOMPARE(seams.programEnds, 1);
        QVERIFY(!splashExists());
        QCOMPARE(stored("chkname"), QStringLiteral("<absent>"));  // nothing written
    }

    void loadEndsOnTheModePanel() {
        app::frmWorldMain* w = startWithName(QStringLiteral("太郎"));
        QVERIFY(w);
        const rules::AppState& s = rules::state();
        QCOMPARE(s.userName, QStringLiteral("太郎"));
        QCOMPARE(s.startDir, world->path());
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("テラヴィア"));
        // A deferred deletion waits for an event loop, and none is running here. This call carries
        // out the pending ones, so that the next check sees whether the splash was really
        // unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!splashExists());
        QVERIFY(mainControls(w)->PicSentaku->isVisible());
        QVERIFY(mainControls(w)->Frame1->isVisible());
        QVERIFY(!mainControls(w)->Frame2->isVisible());
        // Both panels are visible and share the same place, so which one the learner can use
        // depends on their stacking order. The focus check and the Enter key further down test
        // that.
        QVERIFY(mainControls(w)->PicSentaku->geometry().intersects(
            mainControls(w)->Frame1->geometry()));
        QCOMPARE(mainControls(w)->PicSentaku->x(), mainControls(w)->Frame1->x());
        QVERIFY(testing_world::setupControls(mainControls(w)->Frame1)->optWhich[3]->isChecked());
        QCOMPARE(mainControls(w)->Frame1->selectedRegion(), 0);
        QVERIFY(testing_world::modeControls(mainControls(w)->PicSentaku)->optMondai->isChecked());
        QVERIFY(!w->menu.mnuMode->isEnabled());
        QVERIFY(!w->menu.mnuRetryOnly->isEnabled());
        QVERIFY(!w->menu.mnuAction->menuAction()->isVisible());
        QVERIFY(w->menu.mnuKunimei->menuAction()->isEnabled());
        QVERIFY(!w->tryModel.active());
        QVERIFY(!mainControls(w)->Timer1->isActive() && !mainControls(w)->Timer2->isActive());
        // The Load leaves both record sets open: the mistakes with their five fields, the retry
        // list without a record.
        QCOMPARE(s.rsMistakes->fieldCount(), 5);
        QCOMPARE(s.rsRetry->recordCount(), 0);
        QCOMPARE(testing_world::setupControls(mainControls(w)->Frame1)->lstTiiki->toolTip(),
                 QStringLiteral("地域を選択してください"));
        // The menu bar in its design state.
        QVERIFY(w->menu.mnuKantan->isChecked() && w->menu.mnuRandam->isChecked());
        QVERIFY(w->menu.mnubomari->isChecked() && w->menu.mnuMiddle->isChecked());
        QCOMPARE(w->menu.mnuSeiseki->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(w->menu.mnuRetryOnly->shortcut(), QKeySequence(Qt::Key_F4));
        QCOMPARE(w->menu.mnubomnasi->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(mainControls(w)->Timer1->interval(), 50);
        QCOMPARE(mainControls(w)->Timer2->interval(), 150);
        // Enter presses the mode panel's OK: the set-up frame comes to the front.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The keys go to the mode panel in front, not to the set-up frame behind it.
        QVERIFY(mainControls(w)->PicSentaku->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(testing_world::modeControls(mainControls(w)->PicSentaku)->optMondai,
                        Qt::Key_Return);
        QVERIFY(!mainControls(w)->PicSentaku->isVisible());
        QVERIFY(w->menu.mnuMode->isEnabled());
    }

    void playersOpenInOrderAndCloseAtShutdown() {
        auto& seams = testing_seams::install();
        seams.onModal = [](QDialog* dialog) {
            auto* login = qobject_cast<app::frmLogin*>(dialog);
            loginControls(login)->txtUserName->setText(QStringLiteral("a"));
            loginControls(login)->cmdOK->click();
        };
        app::frmWorldMain* w = app::Main();
        QVERIFY(w);
        // The list is compared in order, so changing the order in which the players are opened
        // breaks this test as surely as leaving one out.
        QCOMPARE(seams.sounds, (QStringList{"good2.WAV:open", "beste.WAV:open", "COMPLETE.WAV:open",
                                            "dog.wav:open", "dialog.WAV:open", "drop.WAV:open"}));
        // Emptied so that the later counts cover the shutdown alone: six closings among six
        // entries means that each opened player was closed and nothing else was recorded.
        seams.sounds.clear();
        // A QPointer turns null when its object is destroyed, so it can show after the shutdown
        // that the window is gone. A plain pointer would dangle.
        QPointer<app::frmAboutWorld> about = w->aboutWindow;
        // Kept apart from the shared state so that this same record set can still be asked whether
        // it is open once the shutdown is over.
        auto mistakes = rules::state().rsMistakes;
        seams.answers = {ui::Answer::No};
        w->menu.mnuQuit->trigger();  // No: nothing changes
        QCOMPARE(seams.messages.last().text, QStringLiteral("終了しますか?"));
        QCOMPARE(seams.messages.last().buttons, ui::Buttons::YesNo);
        QCOMPARE(seams.messages.last().icon, ui::Icon::Question);
        QCOMPARE(seams.messages.last().title, QStringLiteral("テラヴィア"));
        QVERIFY(w->isVisible());
        QVERIFY(mistakes->isOpen() && rules::state().db->isOpen());
        QCOMPARE(seams.programEnds, 0);

        seams.answers = {ui::Answer::Yes};
        QVERIFY(w->close());  // the close box asks the same question
        QCOMPARE(seams.messages.last().text, QStringLiteral("終了しますか?"));
        QCOMPARE(seams.sounds.filter(":close").size(), 6);
        QCOMPARE(seams.sounds.size(), 6);
        QVERIFY(!mistakes->isOpen());
        QVERIFY(!rules::state().db->isOpen());
        QVERIFY(about.isNull());  // the other windows are unloaded
        QCOMPARE(seams.programEnds, 1);
        // The two messages are the question answered with No and the one answered with Yes. A
        // failing shutdown step would have added a third.
        QCOMPARE(seams.messages.size(), 2);  // no step of the shutdown failed
    }

    // A Load that stops early still leaves a visible window, but with null record sets and closed
    // sounds. Code that can run after such a Load must not take either for granted.
    void missingDatabaseStopsTheLoadWithItsName() {
        world->removeFile(QStringLiteral("\\world.db"));
        app::frmWorldMain* w = startWithName(QStringLiteral("a"));
        QVERIFY(w);
        QVERIFY(w->isVisible());  // Main still shows the window
        const rules::AppState& s = rules::state();
        QVERIFY(!s.rsMistakes && !s.rsRetry);
        QVERIFY(splashExists());                // the Load ended before it unloaded the splash
        QVERIFY(w->menu.mnuMode->isEnabled());  // menus keep their design state
        QVERIFY(!w->sounds.isOpen());
    }

    // The same failure as seen by the learner: exactly one message, with an OK button alone and
    // the full path of the database, so that they know which file to look for.
    void missingDatabaseMessageNamesTheFile() {
        world->removeFile(QStringLiteral("\\world.db"));
        auto& seams = testing_seams::install();
        seams.onModal = [](QDialog* dialog) {
            auto* login = qobject_cast<app::frmLogin*>(dialog);
            loginControls(login)->txtUserName->setText(QStringLiteral("a"));
            loginControls(login)->cmdOK->click();
        };
        app::frmWorldMain* w = app::Main();
        QVERIFY(w);
        QCOMPARE(seams.messages.size(), 1);
        QVERIFY2(seams.messages[0].text.contains(world->path() + QStringLiteral("/world.db")),
                 qPrintable(seams.messages[0].text));
        QCOMPARE(seams.messages[0].title, QStringLiteral("テラヴィア"));
        QCOMPARE(seams.messages[0].buttons, ui::Buttons::Ok);
        // Closing still works and ends the program, though shutdown steps fail on the way.
        seams.answers = {ui::Answer::Yes};
        w->close();
        QCOMPARE(seams.programEnds, 1);
        // The shutdown found nothing to close; no internal name reached the learner.
        QCOMPARE(seams.messages.size(), 2);
        QCOMPARE(seams.messages[1].text, QStringLiteral("終了しますか?"));
    }

    // Saving the name is a convenience: a store that cannot be written is reported once and
    // the learner goes on with the typed name.
    // The name dialog's OK saves its choice at every start; where the store already holds it,
    // the file is left as it is (a rewrite is a lock, a temporary file and a flush to disk),
    // and where anything differs it is written.
    void confirmingTheStoredChoiceAgainLeavesTheFileAlone_data() {
        // The store begins as true/花子 in each row. Only the first row confirms exactly that pair,
        // so only there must the file stay untouched.
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("the remembered name again") << true << "花子" << false;
        QTest::newRow("another name remembered") << true << "次郎" << true;
        QTest::newRow("no longer remembered") << false << "次郎" << true;
    }
    void confirmingTheStoredChoiceAgainLeavesTheFileAlone() {
        QFETCH(bool, tick);
        QFETCH(QString, name);
        QFETCH(bool, rewritten);
        setStored(QStringLiteral("true"), QStringLiteral("花子"));
        // QSettings saves an INI file by writing a new file and renaming it over the old one, so
        // one rewrite shows as a changed inode number. Contents or a coarse time stamp could look
        // the same after a rewrite. A failed stat gives 0, which the check on "before" rules out.
        const auto inodeOf = [](const QString& path) {
            struct stat status {};
            return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
        };
        const QString file = store().fileName();
        const auto before = inodeOf(file);
        QVERIFY(before != 0);
        auto& seams = testing_seams::install();
        app::frmLogin login;
        login.Form_Load();
        loginControls(login).chkName->setChecked(tick);
        // In the rows that keep the tick the box is locked, but setText works on a disabled box
        // too, so the test can put in a name that the learner could not type there.
        loginControls(login).txtUserName->setText(name);
        loginControls(login).cmdOK->click();
        QVERIFY(login.confirmed());
        QVERIFY(seams.messages.isEmpty());
        QCOMPARE(inodeOf(file) != before, rewritten);
        QCOMPARE(stored("chkname"), tick ? QStringLiteral("true") : QStringLiteral("false"));
        // In the last row the tick is off: 次郎 is accepted for the session, but the stored name
        // stays 花子 and only chkname changes.
        QCOMPARE(stored("txtname"), tick ? name : QStringLiteral("花子"));
    }

    void aSettingsStoreThatCannotBeWrittenLetsTheLearnerIn() {
        const QString file = store().fileName();
        // mkpath fails where a plain file has the same name, so any settings file has to go first.
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file));  // a folder where the file should be: no one can write it
        auto& seams = testing_seams::install();
        app::frmLogin login;
        login.Form_Load();
        loginControls(login).txtUserName->setText(QStringLiteral("花子"));
        loginControls(login).chkName->setChecked(true);
        loginControls(login).cmdOK->click();
        // Cleared away before the checks, because a failing check returns at once and would leave
        // the folder in the way of the tests that follow.
        QDir(file).removeRecursively();
        QCOMPARE(seams.messages.size(), 1);
        QVERIFY(seams.messages[0].text.contains(file));
        QVERIFY(login.confirmed());
        QCOMPARE(login.userName(), QStringLiteral("花子"));
    }

    // The program loads its game module after the name dialog; one that is missing or is no
    // module is named in a message and the program ends, instead of starting half.
    void aGameModuleThatCannotBeLoadedIsNamed_data() {
        // "missing" and "empty" have the same content, so the second column tells them apart: it
        // decides whether a file is created at all.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a module") << QByteArray("not a shared object\n") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void aGameModuleThatCannotBeLoadedIsNamed() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString module = dir.filePath(QStringLiteral("libterravia_game.so"));
        // The QFile lives only inside this block. Its destructor closes it, so the bytes are
        // written out before launch tries to load the module.
        if (exists) {
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        auto& seams = testing_seams::install();
        seams.onModal = [](QDialog* dialog) {
            auto* login = qobject_cast<app::frmLogin*>(dialog);
            QVERIFY(login);
            loginControls(login)->txtUserName->setText(QStringLiteral("花子"));
            loginControls(login)->cmdOK->click();
        };
        // launch reports the failure through its return value, 1, after a single critical message
        // that gives the module's path. The loop below makes sure that no main window was created
        // on the way.
        QCOMPARE(app::launch(*qApp, module), 1);
        QCOMPARE(seams.messages.size(), 1);
        QVERIFY2(seams.messages[0].text.contains(module), qPrintable(seams.messages[0].text));
        QCOMPARE(seams.messages[0].icon, ui::Icon::Critical);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<app::frmWorldMain*>(window));
    }

    void garbageOrHandEditedSettingsAreRead_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("garbage") << QByteArray("\x00\xff[[[=\n\x01==") << QString() << false;
        // QSettings takes an unquoted comma in an INI value as a list separator, so this line is
        // read as two strings, "Yamada" and "Taro". The dialog must still show the name whole, as
        // it would be typed by hand.
        QTest::newRow("a name with a comma")
            << QByteArray("[Startup]\nchkname=true\ntxtname=Yamada, Taro\n")
            << QStringLiteral("Yamada, Taro") << true;
    }
    void garbageOrHandEditedSettingsAreRead() {
        QFETCH(QByteArray, content);
        QFile file(store().fileName());
        // The folder may not exist yet, and opening a file for writing does not create it.
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closed before the dialog is made, so that Form_Load finds the whole content on disk and
        // not in this object's buffer.
        file.close();
        auto& seams = testing_seams::install();
        app::frmLogin login;
        login.Form_Load();
        QTEST(loginControls(login).txtUserName->text(), "name");
        QTEST(loginControls(login).chkName->isChecked(), "remembered");
        // OK refuses an empty box, so a row that yields no name gets one here. What is tested is
        // that the settings themselves do not hold the learner up.
        if (loginControls(login).txtUserName->text().isEmpty())
            loginControls(login).txtUserName->setText(QStringLiteral("x"));
        loginControls(login).cmdOK->click();  // the first OK goes through
        QVERIFY(login.confirmed());
        QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messageTexts().join(QLatin1Char('|'))));
    }

    // A settings file that cannot be read (4 KB of random bytes) is replaced whole by the two
    // settings when the name is remembered: nothing of it is kept, and the next start shows
    // the name.
    void anUnreadableSettingsFileIsReplacedWhole() {
        QFile file(store().fileName());
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator random(17);
        QByteArray garbage(4096, '\0');
        for (char& byte : garbage) byte = char(random.bounded(256));
        file.write(garbage);
        file.close();
        auto& seams = testing_seams::install();
        {
            app::frmLogin login;
            login.Form_Load();
            QVERIFY(loginControls(login).txtUserName->isEnabled());
            loginControls(login).txtUserName->setText(QStringLiteral("花子"));
            loginControls(login).chkName->setChecked(true);
            loginControls(login).cmdOK->click();
            QVERIFY(login.confirmed());
        }
        QVERIFY2(seams.messages.isEmpty(), qPrintable(seams.messageTexts().join(QLatin1Char('|'))));
        // NoError shows that the file can be parsed again, and the exact key list that no entry
        // made from the random bytes has survived beside the two settings.
        QCOMPARE(store().status(), QSettings::NoError);
        QCOMPARE(store().allKeys(), (QStringList{"Startup/chkname", "Startup/txtname"}));
        QCOMPARE(stored("chkname"), QStringLiteral("true"));
        QCOMPARE(stored("txtname"), QStringLiteral("花子"));
        app::frmLogin next;
        next.Form_Load();
        QCOMPARE(loginControls(next).txtUserName->text(), QStringLiteral("花子"));
        QVERIFY(!loginControls(next).txtUserName->isEnabled());
        // The box is locked now, and OK must accept the remembered name without any typing.
        loginControls(next).cmdOK->click();
        QVERIFY(next.confirmed());
    }

    // 名前を保存 ticked but no name remembered (a store edited by hand, or half written by an
    // older version): the box is open for a name instead of refusing every OK.
    void aRememberedTickWithoutANameLeavesTheBoxOpen() {
        // The null name leaves txtname out of the store, so the dialog finds a tick with nothing
        // to show. Locking the box, as for a remembered name, would leave OK with an empty name
        // that the learner could not fill in.
        setStored(QStringLiteral("true"), QString());
        auto& seams = testing_seams::install();
        app::frmLogin login;
        login.Form_Load();
        QVERIFY(loginControls(login).chkName->isChecked());
        QVERIFY(loginControls(login).txtUserName->isEnabled());
        loginControls(login).txtUserName->setText(QStringLiteral("花子"));
        loginControls(login).cmdOK->click();
        QVERIFY(login.confirmed());
        QVERIFY(seams.messages.isEmpty());
        QCOMPARE(stored("txtname"), QStringLiteral("花子"));
    }

    void unusableNamesAreRefused_data() {
        // An empty message marks a name that must be accepted. The rows at 41 and 40 characters
        // sit on either side of the limit, so a limit moved by one fails one of them.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("41 characters")
            << QString(41, QChar(0x3042)) << QStringLiteral("名前は40文字以内で入力してください。");
        QTest::newRow("a tab") << QStringLiteral("太\t郎")
                               << QStringLiteral(
                                      "名前に使えない文字（改行やタブなど）が含まれています。");
        QTest::newRow("a line break")
            << QStringLiteral("太\n郎")
            << QStringLiteral("名前に使えない文字（改行やタブなど）が含まれています。");
        QTest::newRow("40 characters") << QString(40, QChar(0x3042)) << QString();
    }
    void unusableNamesAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        auto& seams = testing_seams::install();
        app::frmLogin login;
        login.Form_Load();
        loginControls(login).txtUserName->setText(name);
        loginControls(login).cmdOK->click();
        // The one column drives both checks: a refused name leaves the dialog unconfirmed with
        // exactly its own message, and an accepted name confirms it with none.
        QCOMPARE(login.confirmed(), message.isEmpty());
        QCOMPARE(seams.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Tab to ｷｬﾝｾﾙ, then Enter: the focused button is pressed, not the default OK.
    void enterOnTheFocusedCancelCancels() {
        auto& seams = testing_seams::install();
        seams.onModal = [](QDialog* dialog) {
            auto* login = qobject_cast<app::frmLogin*>(dialog);
            // A widget has the keyboard focus only in an active window, so without this the
            // hasFocus() checks below would fail wherever Tab had led.
            login->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(login));
            loginControls(login)->txtUserName->setText(QStringLiteral("太郎"));
            loginControls(login)->txtUserName->setFocus();
            // Tabs until the button is reached, so the test does not depend on how many controls
            // lie between. The limit of five keeps a broken tab order from looping forever; the
            // check after the loop then reports it.
            for (int i = 0; i < 5 && !loginControls(login)->cmdCancel->hasFocus(); ++i)
                QTest::keyClick(login->focusWidget(), Qt::Key_Tab);
            QVERIFY(loginControls(login)->cmdCancel->hasFocus());
            QTest::keyClick(loginControls(login)->cmdCancel, Qt::Key_Return);
        };
        QVERIFY(app::Main() == nullptr);
        QCOMPARE(seams.programEnds, 1);
    }

    void versionWindowOpensModallyAndEscapeCloses() {
        app::frmWorldMain* w = startWithName(QStringLiteral("a"));
        // The handler left by startWithName expects a frmLogin and would fail on the version
        // window, so it is replaced before the menu is used.
        auto& seams = testing_seams::install();
        int shown = 0;
        seams.onModal = [&](QDialog* dialog) {
            ++shown;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
            QTest::keyClick(dialog, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        };
        w->menu.mnuVer->trigger();
        w->menu.mnuVer->trigger();
        // Two triggers must give two showings: closing with Escape may not stop the window from
        // being opened again.
        QCOMPARE(shown, 2);
        QVERIFY(w->aboutWindow);  // hidden, not destroyed
    }

    // The legal notice the GNU GPL asks for (copyright, no warranty, where the licence is) and
    // the bundled data's licences, below the window's own contents and on a 1024 × 768 screen;
    // the licence file it names is there.
    void versionWindowShowsTheLegalNotice() {
        app::frmWorldMain* w = startWithName(QStringLiteral("a"));
        auto& seams = testing_seams::install();
        // Filled by the handler while trigger() runs. If the window never opened, it would stay
        // empty and the checks on its parts below would fail, so a handler that is not called
        // cannot pass unnoticed.
        QString notice;
        seams.onModal = [&](QDialog* dialog) {
            auto* about = qobject_cast<app::frmAboutWorld*>(dialog);
            QVERIFY(about);
            for (const QLabel* label : about->findChildren<QLabel*>())
                if (label->isVisible()) notice += label->text() + QLatin1Char('\n');
            const auto* licence = about->findChild<QLabel*>(QStringLiteral("lblLicence"));
            QVERIFY(licence && licence->isVisible());
            QVERIFY(licence->geometry().top() >
                    control<QPushButton>(about, "cmdOK")->geometry().bottom());
            QVERIFY(licence->geometry().bottom() < about->height());
            // frameGeometry includes the title bar and borders where the platform reports them, so
            // it is the whole window that has to fit, not just its contents.
            QVERIFY2(about->frameGeometry().height() <= 768,
                     qPrintable(QString::number(about->frameGeometry().height())));
            QTest::keyClick(dialog, Qt::Key_Return);
        };
        w->menu.mnuVer->trigger();
        for (const char* part : {"Copyright © 2026 Terravia developers", "無保証", "GNU GPL",
                                 "Natural Earth", "svg-country-flags", "Tux Paint"})
            QVERIFY2(notice.contains(QString::fromUtf8(part)), part);
        // The pattern takes the path up to the next blank, so punctuation directly after it would
        // become part of the file name. The file must exist on the machine that runs the test,
        // which therefore needs this folder, as Debian systems have it.
        const QRegularExpressionMatch path =
            QRegularExpression(QStringLiteral("(/usr/share/common-licenses/\\S+)")).match(notice);
        QVERIFY2(path.hasMatch() && QFileInfo::exists(path.captured(1)), qPrintable(notice));
    }
};

// Supplies main() with the application object that the widgets and qApp need. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
