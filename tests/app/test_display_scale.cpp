// SPDX-License-Identifier: GPL-3.0-or-later
// 表示の大きさ: the stored choice reaches Qt as the device pixel ratio; at 200 % every window
// keeps its layout in logical pixels and is drawn with twice the device pixels; pictures come
// from their 2× files, or from the 1× file where there is none; the 設定 menu stores a choice
// for the next start and refuses it during a try.
//
// Qt fixes the scale when the application object is made, so this program makes its own as the
// game's main() does: it stores 200 % in a private settings store and applies it before the
// QApplication exists. The 100 % layout and the other choices come from this program started
// again as a child (--child ratio | --child layout), with a store of its own.

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <cstring>

#include "app/display_scale.h"
#include "app/frm_login.h"
#include "app/frm_world_main.h"
#include "app/small_windows.h"
#include "core/runtime_error.h"
#include "data/connection.h"
#include "grades/frm_seiseki.h"
#include "grades/frm_tassei.h"
#include "map/map_panels.h"
#include "map/region_maps.h"
#include "quiz/main_menu.h"
#include "quiz/quiz_panel.h"
#include "rules/quiz_state.h"
#include "rules/region_panels.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "support/find_control.h"
#include "support/gif_fixture.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/recorders.h"
#include "support/search_window_controls.h"
#include "support/test_world.h"
#include "ui/pictures.h"

using testing_world::control;
using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::searchControls;
using testing_world::TestWorld;

namespace {

constexpr int kEurope = 3;

// Writes the store's value of 表示の大きさ into the settings file under configHome, as the game
// finds it with XDG_CONFIG_HOME pointing there.
void writeStoredScale(const QString& configHome, const QString& value) {
    QSettings store(configHome + QStringLiteral("/Terravia/Terravia.ini"), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("Startup"));
    store.setValue(app::kDisplayScaleKey, value);
}

// A picture whose neighbouring pixels differ everywhere: drawn from it, a 2× picture shows
// single device pixels that an enlarged 1× picture cannot.
QImage checkerboard(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

void save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY2(image.save(path, "PNG"), qPrintable(path));
}

// The windows of the game in a state the test fixes: the main window during a flight in
// ヨーロッパ (stopped at its first step, the marker shown), the search window after a hit, the
// name dialog, the splash, the version window, the grade window and the region-passed screen.
struct Windows {
    std::unique_ptr<MainWindowDriver> main;
    std::unique_ptr<search::frmData> details;
    std::unique_ptr<search::frmKensaku> search;
    std::unique_ptr<app::frmLogin> login;
    std::unique_ptr<app::frmSplashworld> splash;
    std::unique_ptr<app::frmAboutWorld> about;
    std::unique_ptr<grades::frmSEISEKI> grades;
    std::unique_ptr<grades::frmTassei> passed;

    explicit Windows(const TestWorld& world) {
        main = std::make_unique<MainWindowDriver>(world);
        main->startTry(3, kEurope);
        mainControls(main->w)->Timer1->stop();
        mainControls(main->w)->Timer2->stop();
        rules::AppState& s = rules::state();
        details = std::make_unique<search::frmData>(s);
        details->Form_Load();
        search = std::make_unique<search::frmKensaku>(s, details.get());
        search->Form_Load();
        searchControls(search)->txtKunimei->setText(QStringLiteral("チェコ"));
        searchControls(search)->cmdOK->click();
        search->Timer3->stop();
        login = std::make_unique<app::frmLogin>();
        login->Form_Load();
        splash = std::make_unique<app::frmSplashworld>();
        splash->Form_Load();
        about = std::make_unique<app::frmAboutWorld>();
        grades = std::make_unique<grades::frmSEISEKI>(s);
        grades->Form_Load();
        passed = std::make_unique<grades::frmTassei>(s);
        passed->Form_Load();
        for (QWidget* w : tops()) w->show();
    }
    ~Windows() {
        search.reset();
        details.reset();
        main.reset();
    }

    std::vector<QWidget*> tops() const {
        return {main->w.get(), search.get(), details.get(), login.get(),
                splash.get(),  about.get(),  grades.get(),  passed.get()};
    }
};

// Every widget of the windows by a path of names (or class names) and sibling positions, so
// that two runs of the program name the same widget alike.
void collect(QWidget* widget, const QString& path, std::map<QString, QWidget*>& out) {
    out[path] = widget;
    int index = 0;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        collect(w, path + QLatin1Char('/') + name + QLatin1Char('#') + QString::number(index++),
                out);
    }
}

std::map<QString, QWidget*> everyWidget(const Windows& windows) {
    std::map<QString, QWidget*> widgets;
    for (QWidget* top : windows.tops()) collect(top, top->objectName(), widgets);
    return widgets;
}

// One line a widget: its path, then its logical geometry (a window's size only: where a window
// stands depends on the screen's size in logical pixels, which the scale divides).
QString layoutLine(const QString& path, const QWidget* w) {
    const QRect g = w->isWindow() ? QRect(QPoint(), w->size()) : w->geometry();
    return QStringLiteral("%1\t%2 %3 %4 %5 %6")
        .arg(path)
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

int child(const char* what, int argc, char** argv) {
    app::applyStoredDisplayScale();
    QApplication application(argc, argv);
    if (std::strcmp(what, "ratio") == 0) {
        std::printf("%g\n", application.devicePixelRatio());
        return 0;
    }
    TestWorld world;
    world.writeFlags();
    const Windows windows(world);
    for (const auto& [path, w] : everyWidget(windows))
        std::printf("%s\n", qPrintable(layoutLine(path, w)));
    std::fflush(stdout);
    std::_Exit(0);  // closing the main window would ask 終了しますか?
}

// Runs this program as a child with a store holding `stored` (nothing when null) and the
// environment's extra variables; returns what it printed.
QString runChild(const char* what, const QString& stored, const QStringList& environment = {}) {
    QTemporaryDir config;
    if (!stored.isNull()) writeStoredScale(config.path(), stored);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
          "QT_AUTO_SCREEN_SCALE_FACTOR"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    for (const QString& pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--child"), QString::fromLatin1(what)});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning("child %s: %s", what, process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class TestDisplayScale : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;

    QString storedValue() {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, "Terravia", "Terravia")
            .value(QStringLiteral("Startup/") + app::kDisplayScaleKey, QStringLiteral("<absent>"))
            .toString();
    }

  private slots:
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
    }
    void cleanup() {
        testing_seams::reset();
        world.reset();
        app::saveDisplayScale(200);
    }

    void choiceBecomesTheDevicePixelRatio_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<double>("ratio");
        // The desktop's scale stands in as Qt's own variable; without a choice it is followed.
        QTest::newRow("no choice: the desktop's 150 %")
            << QString() << QStringList{"QT_SCALE_FACTOR=1.5"} << 1.5;
        QTest::newRow("empty: the desktop's") << QString("") << QStringList{} << 1.0;
        QTest::newRow("100 % on a desktop at 200 %")
            << QString("100") << QStringList{"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=3"}
            << 1.0;
        QTest::newRow("125 %") << QString("125") << QStringList{} << 1.25;
        QTest::newRow("150 %") << QString("150") << QStringList{} << 1.5;
        QTest::newRow("200 %") << QString("200") << QStringList{"QT_SCALE_FACTOR=1.5"} << 2.0;
        QTest::newRow("a value not offered: the desktop's")
            << QString("300") << QStringList{"QT_SCALE_FACTOR=1.5"} << 1.5;
    }
    void choiceBecomesTheDevicePixelRatio() {
        QFETCH(QString, stored);
        QFETCH(QStringList, environment);
        QFETCH(double, ratio);
        const QString printed = runChild("ratio", stored, environment);
        QVERIFY(!printed.isEmpty());
        QCOMPARE(printed.trimmed().toDouble(), ratio);
    }

    // This program runs at 200 %: every widget keeps its 100 % geometry in logical pixels (the
    // layout in twips), and is drawn with twice the device pixels.
    void everyWidgetIsTwiceItsSizeInDevicePixels() {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QString atHundred = runChild("layout", QStringLiteral("100"));
        QVERIFY(!atHundred.isEmpty());
        const QStringList expected = atHundred.split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        const Windows windows(*world);
        const std::map<QString, QWidget*> widgets = everyWidget(windows);
        QStringList lines;
        for (const auto& [path, w] : widgets) lines << layoutLine(path, w);
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i) QCOMPARE(lines[i], expected[i]);
        QVERIFY(lines.size() > 500);  // the markers of both maps are in it

        int drawn = 0;
        for (const auto& [path, w] : widgets) {
            if (!w->isVisible() || w->size().isEmpty()) continue;
            QCOMPARE(w->devicePixelRatio(), 2);
            const QPixmap picture = w->grab();
            QVERIFY2(picture.size() == w->size() * 2, qPrintable(path));
            ++drawn;
        }
        QVERIFY(drawn > 60);
        for (QWidget* top : windows.tops()) QCOMPARE(top->windowHandle()->devicePixelRatio(), 2.0);
    }

    void mapIsDrawnFromItsTwiceSizeFile() {
        const rules::RegionPanel& europe = rules::regionPanels()[kEurope];
        const QString mapPath = world->file(europe.mapLiteral);
        const QSize single = QImageReader(mapPath).size();
        save(checkerboard(single * 2), ui::twiceSizeName(mapPath));

        MainWindowDriver d(*world);
        d.startTry(3, kEurope);
        mainControls(d.w)->Timer1->stop();
        QLabel* panel = d.w->maps->panels().region(kEurope).panel;
        QCOMPARE(panel->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(panel->pixmap().deviceIndependentSize().toSize(), single);
        // Along the top row, away from the markers, every device pixel differs from the next.
        const QImage drawn = panel->grab().toImage();
        QCOMPARE(drawn.size(), panel->size() * 2);
        int alternations = 0;
        for (int x = 1; x < 200; ++x) alternations += drawn.pixel(x, 0) != drawn.pixel(x - 1, 0);
        QCOMPARE(alternations, 199);

        // The flag has no 2× file: its 1× picture is drawn, at its own size.
        const QPixmap flag = d.panel()->picFlag->pixmap();
        QCOMPARE(flag.devicePixelRatio(), 1.0);
        QCOMPARE(flag.size(), QSize(20, 14));
        QVERIFY(d.seams->messages.isEmpty());
    }

    // The program's own pictures: the planes, the splash's, the answer panel's background, and
    // and the buttons' icons (retry, the grade window's 戻る), which Qt's icon finds beside
    // their files by itself: both sizes in the one icon.
    void programPicturesComeFromTheirTwiceSizeFiles() {
        MainWindowDriver d(*world);
        d.startTry(3, kEurope);
        mainControls(d.w)->Timer1->stop();
        const QList<QLabel*> planes = d.w->findChildren<QLabel*>(
            QRegularExpression(QStringLiteral("^img(Plane|PlaneL|FirePlane|FPL)\\(")));
        QCOMPARE(planes.size(), 4 * 7);
        for (QLabel* plane : planes) {
            QCOMPARE(plane->pixmap().devicePixelRatio(), 2.0);
            QCOMPARE(plane->pixmap().size(), QSize(64, 64));
        }
        const QLabel* background = d.w->findChild<QLabel*>(QStringLiteral("picAnswerBackground"));
        QCOMPARE(background->pixmap().devicePixelRatio(), 2.0);
        const app::frmSplashworld splash;
        QCOMPARE(control<QLabel>(&splash, "imgPlane2")->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(control<QLabel>(&splash, "Image1")->pixmap().size(), QSize(96, 96));
        const QIcon retry = d.panel()->imgRetry->icon();
        QVERIFY(retry.availableSizes().contains(QSize(154, 64)));
        QVERIFY(retry.availableSizes().contains(QSize(77, 32)));
        const grades::frmSEISEKI gradeWindow(rules::state());
        const QIcon back = control<QPushButton>(&gradeWindow, "cmdOK")->icon();
        QCOMPARE(back.availableSizes(), (QList<QSize>{QSize(20, 20), QSize(40, 40)}));
    }

    void twiceSizeFileIsChecked_data() {
        QTest::addColumn<QString>("twice");  // what the 2× file holds
        QTest::addColumn<double>("ratio");   // the picture's ratio; 0 when it is refused
        QTest::addColumn<QString>("message");
        QTest::newRow("exactly twice") << "twice" << 2.0 << QString();
        QTest::newRow("none: the 1× picture") << "none" << 1.0 << QString();
        QTest::newRow("named in other letter case") << "upper" << 2.0 << QString();
        QTest::newRow("not twice the size")
            << "wrong" << 0.0 << "flag@2x.gif (41×28 ピクセルです。flag.gif の 2 倍の 40×28";
        QTest::newRow("cut short") << "cut" << 0.0 << "flag@2x.gif (ファイルが途中で切れています)";
    }
    void twiceSizeFileIsChecked() {
        QFETCH(QString, twice);
        QFETCH(double, ratio);
        QFETCH(QString, message);
        const QString dir = world->path() + QStringLiteral("/Pictures");
        save(checkerboard({20, 14}), dir + QStringLiteral("/flag.gif"));
        if (twice == QLatin1String("twice")) save(checkerboard({40, 28}), dir + "/flag@2x.gif");
        if (twice == QLatin1String("upper")) save(checkerboard({40, 28}), dir + "/FLAG@2X.GIF");
        if (twice == QLatin1String("wrong")) save(checkerboard({41, 28}), dir + "/flag@2x.gif");
        if (twice == QLatin1String("cut")) {
            // A GIF cut in half: its header promises more than the file holds.
            const QByteArray bytes = testing_world::stripesGif();
            QFile out(dir + QStringLiteral("/flag@2x.gif"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes.left(bytes.size() / 2));
        }
        try {
            const QPixmap picture =
                ui::loadDataPicture(world->path(), QStringLiteral("\\pictures\\Flag.gif"));
            QCOMPARE(picture.devicePixelRatio(), ratio);
            QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(20, 14));
        } catch (const core::RuntimeError& error) {
            QVERIFY2(ratio == 0, qPrintable(error.description()));
            QVERIFY2(error.description().contains(message), qPrintable(error.description()));
        }
    }

    // The 設定 menu: its mark shows the stored choice; a choice is stored for the next start
    // and said so; during a try it is refused as 成績表示 is, and nothing changes.
    void menuStoresTheChoiceForTheNextStart() {
        MainWindowDriver d(*world);
        quiz::MainMenu& m = d.w->menu;
        const auto checked = [&m] {
            QStringList names;
            for (QAction* a : m.mnuDisplayScale->actions())
                if (a->isChecked()) names << a->objectName();
            return names;
        };
        QCOMPARE(m.mnuDisplayScale->title(), QStringLiteral("表示の大きさ"));
        QCOMPARE(checked(), QStringList{"mnuScale200"});

        m.mnuScale[1]->trigger();  // 125 %
        QCOMPARE(storedValue(), QStringLiteral("125"));
        QCOMPARE(checked(), QStringList{"mnuScale125"});
        QCOMPARE(d.seams->messages.size(), 1);
        QCOMPARE(
            d.seams->messages[0].text,
            QStringLiteral("表示の大きさ「125%」は、次にテラヴィアを起動したときから使われます。"));
        QCOMPARE(d.seams->messages[0].icon, ui::Icon::Information);

        m.mnuScaleDesktop->trigger();
        QCOMPARE(storedValue(), QString());
        QCOMPARE(app::storedDisplayScale(), std::nullopt);
        QCOMPARE(checked(), QStringList{"mnuScaleDesktop"});
        QVERIFY(
            d.seams->messages.last().text.contains(QStringLiteral("「デスクトップに合わせる」")));

        // Back to what this run was started with (200 %): nothing changes at the next start.
        m.mnuScale[3]->trigger();
        QCOMPARE(storedValue(), QStringLiteral("200"));
        QCOMPARE(d.seams->messages.last().text,
                 QStringLiteral("表示の大きさは、次の起動でも今の「200%」のままです。"));
        const int shown = d.seams->messages.size();
        m.mnuScale[3]->trigger();  // the item already checked
        QCOMPARE(d.seams->messages.size(), shown);
        QCOMPARE(checked(), QStringList{"mnuScale200"});

        d.startTry(3, kEurope);
        m.mnuScale[0]->trigger();
        QCOMPARE(d.seams->messages.size(), shown + 1);
        QCOMPARE(d.seams->messages.last().text, QStringLiteral("トライ中は見れません！"));
        QCOMPARE(d.seams->messages.last().title, QStringLiteral("この未熟者め！"));
        QCOMPARE(storedValue(), QStringLiteral("200"));
        QCOMPARE(checked(), QStringList{"mnuScale200"});
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return child(argv[2], 1, argv);
    // A store of this run's own, holding 200 %, read as the game's main() reads it.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    app::saveDisplayScale(200);
    app::applyStoredDisplayScale();
    QApplication application(argc, argv);
    TestDisplayScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_display_scale.moc"
