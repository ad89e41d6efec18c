// SPDX-License-Identifier: GPL-3.0-or-later
// The region maps in a real main window on the test world: panels, markers, detail maps, the
// island inset, the plane's flight driven tick by tick, parking and the burning plane.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "app/frm_world_main.h"
#include "core/paths.h"
#include "core/platform.h"
#include "flags/flag_catalogue.h"
#include "map/map_panels.h"
#include "map/plane_label.h"
#include "map/region_maps.h"
#include "quiz/main_menu.h"
#include "quiz/mode_panel.h"
#include "quiz/quiz_panel.h"
#include "quiz/setup_frame.h"
#include "rules/marker_layout.h"
#include "rules/quiz_state.h"
#include "rules/region_panels.h"
#include "support/gif_fixture.h"
#include "support/main_window_controls.h"
#include "support/main_window_driver.h"
#include "support/map_fixture.h"
#include "support/recorders.h"
#include "support/test_world.h"
#include "ui/shape.h"
#include "ui/twips.h"

using rules::PlanePicture;
using testing_world::mainControls;
using testing_world::MainWindowDriver;
using testing_world::TestWorld;

namespace {

// The island test counts pixels that differ from this colour to see whether the plane is drawn
// over the inset.
const QColor kInsetColour(200, 230, 255);

// Every paint event of the application, in the coordinates of the main window's client area.
class PaintRecorder : public QObject {
  public:
    // Installed on the application, the filter sees the events of every widget, so markers, panels
    // and planes need no hook of their own. The destructor takes it off again.
    explicit PaintRecorder(QWidget* client) : client_(client) { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }
    QList<QRect> rects;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget &&
            (widget == client_ || client_->isAncestorOf(widget))) {
            // A paint event gives its rectangle in the widget's own coordinates. Mapping it to the
            // client area makes rectangles of different widgets comparable.
            const QRect r = static_cast<QPaintEvent*>(event)->rect();
            rects << QRect(widget->mapTo(client_, r.topLeft()), r.size());
        }
        // Returning false lets the event go on to its widget; the recorder watches and must not
        // suppress the painting.
        return false;
    }

  private:
    QWidget* client_;
};

// Whether `upper` is painted after `lower`: a child is painted over its parent, and of two
// siblings the later one over the earlier.
bool drawnAbove(const QWidget* upper, const QWidget* lower) {
    QList<const QWidget*> up, down;
    for (const QWidget* x = upper; x; x = x->parentWidget()) up.prepend(x);
    for (const QWidget* x = lower; x; x = x->parentWidget()) down.prepend(x);
    int k = 0;
    while (k < up.size() && k < down.size() && up[k] == down[k]) ++k;
    if (k == down.size()) return true;  // upper lies inside lower
    if (k == up.size()) return false;   // lower lies inside upper
    const QObjectList& siblings = up[k - 1]->children();
    return siblings.indexOf(const_cast<QWidget*>(up[k])) >
           siblings.indexOf(const_cast<QWidget*>(down[k]));
}

}  // namespace

class TestRegionMaps : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> world;
    // Owns the main window. w and seams below are borrowed from it and are valid from startWindow
    // until cleanup.
    std::unique_ptr<MainWindowDriver> d;
    app::frmWorldMain* w = nullptr;
    testing_seams::Seams* seams = nullptr;

    // Kept out of init so that a test can change countries, markers or files before the window
    // reads them. A QVERIFY that fails here returns from this helper only.
    void startWindow() {
        d = std::make_unique<MainWindowDriver>(*world);
        w = d->w.get();
        seams = d->seams;
        QVERIFY(w->isActiveWindow());
    }

    void startTry(int quizType, int region, bool random = false) {
        d->startTry(quizType, region, random);
    }

    // A random try whose first questions are the countries with these numbers; the rest follow
    // in table order and the first country comes last, as every random order has it.
    void startTryAsking(int quizType, int region, const QList<int>& firstNumbers) {
        auto draws = std::make_shared<QList<int>>();
        for (int n : firstNumbers) *draws << n - 1;
        auto next = std::make_shared<int>(0);
        auto count = std::make_shared<int>(0);
        core::setRandomSource([draws, next, count]() {
            const int offsets = rules::state().rsRegion->recordCount() - 1;
            int offset = *next < draws->size() ? draws->at(*next) : 1 + (*count)++ % offsets;
            ++*next;
            return (offset - 0.5) / offsets;
        });
        startTry(quizType, region, true);
    }

    void answer(const QString& text) { d->answer(text); }
    void answerRight() {
        answer(testing_world::setupControls(mainControls(w)->Frame1)->optWhich[0]->isChecked()
                   ? testing_world::quizControls(mainControls(w)->Frame2)->txtFields0->text()
                   : testing_world::quizControls(mainControls(w)->Frame2)->Label3->text());
    }
    QRect planeOnClient() const {
        return QRect(flying()->mapTo(mainControls(w)->client, QPoint(0, 0)), flying()->size());
    }
    int currentNumber() const { return w->maps->currentCountryNumber(); }
    void answerUntil(int number) {
        for (int i = 0; i < 60 && currentNumber() != number; ++i) answerRight();
        QCOMPARE(currentNumber(), number);
    }

    map::RegionMaps& maps() const { return *w->maps; }
    const map::RegionPanelWidgets& panelOf(int region) const {
        return maps().panels().region(region);
    }
    rules::MarkerRect markerRect(int region, int index) const {
        return rules::MarkerLayout::load(world->path()).region(region).at(index);
    }
    map::PlaneLabel* flying() const { return maps().vars.planeImg; }

    // Ticks the flight until it arrives; the real timers are kept from ticking meanwhile.
    int flyToArrival(const std::function<void()>& afterTick = {}) {
        freezeTimers();
        int ticks = 0;
        while (mainControls(w)->Timer1->isActive() && ticks < 5000) {
            maps().flightStep();
            ++ticks;
            if (afterTick) afterTick();
        }
        return ticks;
    }
    void freezeTimers() {
        mainControls(w)->Timer1->setInterval(3600 * 1000);
        mainControls(w)->Timer2->setInterval(3600 * 1000);
    }

    // What the learner sees of the client area inside `rect` (client coordinates).
    QImage seen(const QRect& rect) const {
        return mainControls(w)->client->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect onClient(const QWidget* widget) const {
        return QRect(widget->mapTo(mainControls(w)->client, QPoint(0, 0)), widget->size());
    }
    // The pixels of a marker's fill that do not show at its place, and how many it has
    // (its anti-aliased rim mixes with what lies below and is not counted).
    std::pair<int, int> hiddenFillOf(const ui::Shape* marker) const {
        const QImage shown = seen(onClient(marker));
        const QRgb fill = marker->colour().rgb() & 0xFFFFFF;
        // The fill is drawn in the middle of the marker's rectangle, whatever its kind.
        const QImage alone = [&] {
            QImage image(marker->size(), QImage::Format_RGB32);
            image.fill(Qt::black);
            const_cast<ui::Shape*>(marker)->render(&image, QPoint(), QRegion(),
                                                   QWidget::DrawChildren);
            return image;
        }();
        int fillPixels = 0, hidden = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if ((alone.pixel(x, y) & 0xFFFFFF) == fill) {
                    ++fillPixels;
                    hidden += (shown.pixel(x, y) & 0xFFFFFF) != fill;
                }
        return {hidden, fillPixels};
    }
    // How many pixels of the plane's picture that are not see-through lie inside `rect`.
    int opaqueOver(const map::PlaneLabel* plane, const QRect& rect) const {
        const QImage picture = plane->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QPoint at = onClient(plane).topLeft();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += qAlpha(picture.pixel(x, y)) == 255 && rect.contains(at + QPoint(x, y));
        return count;
    }
    // The pixels of a plane picture that do not show at its place.
    int hiddenPixelsOf(const map::PlaneLabel* plane) const {
        const QImage picture = plane->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage shown = seen(onClient(plane));
        int hidden = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) == 255 &&
                    (picture.pixel(x, y) & 0xFFFFFF) != (shown.pixel(x, y) & 0xFFFFFF))
                    ++hidden;
        return hidden;
    }

    // The order is fixed: for each region the panel, its planes and its markers, and the inset
    // last. Tests compare whole lists, so the order is part of the result.
    QList<QWidget*> visibleMapWidgets() const {
        QList<QWidget*> shown;
        for (int r = 0; r < core::kRegionCount; ++r) {
            const auto& p = panelOf(r);
            if (p.panel->isVisible()) shown << p.panel;
            for (auto* plane : p.planes)
                if (plane->isVisible()) shown << plane;
            for (auto* marker : p.markers)
                if (marker->isVisible()) shown << marker;
        }
        if (maps().panels().picAmerica2()->isVisible()) shown << maps().panels().picAmerica2();
        return shown;
    }

  private slots:
    void init() {
        rules::resetState();
        world = std::make_unique<TestWorld>();
        world->writeFlags();
    }
    void cleanup() {
        w = nullptr;
        d.reset();  // also puts back the random source of startTryAsking
        world.reset();
    }

    void aTryShowsItsRegionsPanelMarkerAndPlane_data() {
        QTest::addColumn<int>("region");
        for (int r = 0; r < core::kRegionCount; ++r)
            QTest::newRow(qPrintable(core::regions()[r].table)) << r;
    }
    void aTryShowsItsRegionsPanelMarkerAndPlane() {
        QFETCH(int, region);
        startWindow();
        QVERIFY(visibleMapWidgets().isEmpty());
        startTry(3, region);  // the first question is country 2
        QVERIFY(seams->messages.isEmpty());

        const rules::RegionPanel& table = rules::regionPanels()[region];
        const auto& p = panelOf(region);
        QVERIFY(p.panel->isVisible());
        QCOMPARE(p.panel->geometry(), ui::twRect(table.left, 0, table.width, table.height));
        QCOMPARE(p.panel->pixmap().size(), QSize(table.width / 15, table.height / 15));
        for (int r = 0; r < core::kRegionCount; ++r)
            QCOMPARE(panelOf(r).panel->isVisible(), r == region);
        QVERIFY(!maps().panels().picAmerica2()->isVisible());  // country 2 is no island

        const rules::MarkerRect rect = markerRect(region, 1);
        ui::Shape* marker = p.markers.at(1);
        QCOMPARE(p.markers.size(), std::size_t(flags::catalogue(region).size()));
        QVERIFY(marker->isVisible());
        QCOMPARE(marker->parentWidget(), p.markerLayer);
        QCOMPARE(onClient(marker).topLeft() - onClient(p.panel).topLeft(),
                 ui::twRect(rect.left, rect.top, 0, 0).topLeft());
        QCOMPARE(marker->geometry(), ui::twRect(rect.left, rect.top, rect.width, rect.height));
        QCOMPARE(marker->colour(), rules::markerColour(region, 1));
        QCOMPARE(marker->kind(),
                 region == 4 ? ui::Shape::Kind::RoundedSquare : ui::Shape::Kind::Circle);
        QCOMPARE(maps().vars.destMarker.data(), static_cast<QWidget*>(marker));
        QCOMPARE(int(maps().vars.destLeft), rect.left);
        QCOMPARE(int(maps().vars.destTop), rect.top);

        // Only the destination's marker and the flying plane show on the panel.
        QCOMPARE(visibleMapWidgets(), (QList<QWidget*>{p.panel, flying(), marker}));
        QCOMPARE(flying()->parentWidget(), p.planeLayer);
        // The plane stops over its destination; the blinking marker stays in sight above it.
        QVERIFY(drawnAbove(marker, flying()));
        QVERIFY(mainControls(w)->Timer1->isActive() && mainControls(w)->Timer2->isActive());
        QVERIFY(rules::state().regionOpened[region]);
        QVERIFY(!testing_world::quizControls(mainControls(w)->Frame2)->picFlag->pixmap().isNull());

        // Leaving the try for the set-up frame hides the whole map and stops the flight.
        testing_world::quizControls(mainControls(w)->Frame2)->cmdTiikihenkou->click();
        QVERIFY(!p.panel->isVisible() && !mainControls(w)->Timer1->isActive() &&
                !mainControls(w)->Timer2->isActive());
        QVERIFY(visibleMapWidgets().isEmpty());
    }

    void theFlightArrivesAboveTheMarkerRepaintingOnlyThePlane() {
        startWindow();
        startTry(3, 0);
        const rules::MarkerRect rect = markerRect(0, 1);
        const float slope = maps().vars.flightSlope;
        QCoreApplication::processEvents();  // the start of the try is drawn before the flight
        PaintRecorder paints(mainControls(w)->client);
        QRect before = planeOnClient();
        QStringList outside;
        int painted = 0;
        const int ticks = flyToArrival([&] {
            paints.rects.clear();
            QCoreApplication::processEvents();
            // Nothing outside the plane's old and new place is drawn again.
            const QRect allowed = before.united(planeOnClient());
            for (const QRect& r : paints.rects) {
                if (!allowed.contains(r))
                    outside << QStringLiteral("%1,%2 %3x%4")
                                   .arg(r.x())
                                   .arg(r.y())
                                   .arg(r.width())
                                   .arg(r.height());
            }
            painted += paints.rects.size();
            before = planeOnClient();
        });
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
        QVERIFY(painted > 0);  // the recorder saw the moves
        QVERIFY(!mainControls(w)->Timer1->isActive());
        QVERIFY(mainControls(w)->Timer2->isActive());  // the marker keeps blinking
        QVERIFY(maps().vars.destMarker->isVisible());
        QVERIFY(qAbs(flying()->leftTwips() - rect.left) <= 10);
        QVERIFY(qAbs(flying()->topTwips() - (rect.top - 230)) <= 10 * qAbs(slope) + 1);
        QCOMPARE(ticks, qAbs(int(maps().vars.flightOffset)) / 20 + 1);
        QCOMPARE(flying()->geometry().topLeft(),
                 QPoint(ui::tw(flying()->leftTwips()), ui::tw(flying()->topTwips())));

        // The blink inverts the marker at each tick of Timer2.
        maps().blinkMarker();
        QVERIFY(!maps().vars.destMarker->isVisible());
        maps().blinkMarker();
        QVERIFY(maps().vars.destMarker->isVisible());
    }

    void aTryLeftAfterAFlightStartsTheNextFlightFromThePlane() {
        startWindow();
        startTry(3, 5);
        flyToArrival();
        QVERIFY(maps().vars.flightOffset != 0);
        testing_world::quizControls(mainControls(w)->Frame2)
            ->cmdTiikihenkou->click();  // left without an answer
        startTry(3, 6);
        const QPoint start(flying()->leftTwips(), flying()->topTwips());
        maps().flightStep();
        QVERIFY(seams->messages.isEmpty());
        QCOMPARE(qAbs(flying()->leftTwips() - start.x()), 20);
    }

    void answersParkThePlaneWhereItStoppedAndAWrongOneBurnsIt() {
        startWindow();
        startTry(0, 0);  // capital quiz, アジア: countries 2, 3, 4, then 1
        freezeTimers();
        for (int i = 0; i < 3; ++i) maps().flightStep();
        map::PlaneLabel* plane = flying();
        const QPoint stoppedAt(plane->leftTwips(), plane->topTwips());
        ui::Shape* firstMarker = panelOf(0).markers.at(1);
        bool burningSeen = false;
        seams->onMessage = [&](const ui::MessageRequest&) {
            map::PlaneLabel* fire = maps().vars.firePlaneImg;
            burningSeen = fire && fire->isVisible() && !plane->isVisible() &&
                          QPoint(fire->leftTwips(), fire->topTwips()) == stoppedAt &&
                          fire->parentWidget() == panelOf(0).markerLayer;
        };
        answer(QStringLiteral("?"));
        QVERIFY(burningSeen);
        QVERIFY(!maps().vars.firePlaneImg->isVisible());
        QVERIFY(!firstMarker->isVisible());  // taken off the map
        // The next flight starts where the plane stopped, with the facing decided from there.
        QCOMPARE(currentNumber(), 3);
        QCOMPARE(QPoint(maps().vars.flightStartLeft, maps().vars.flightStartTop), stoppedAt);
        QCOMPARE(QPoint(flying()->leftTwips(), flying()->topTwips()), stoppedAt);
        QVERIFY(flying()->isVisible() && mainControls(w)->Timer1->isActive());

        seams->onMessage = {};
        answerRight();
        answerRight();
        answerRight();  // the last question: nothing follows its takeQuestionOff
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY(!mainControls(w)->Timer1->isActive() && !mainControls(w)->Timer2->isActive());
        QVERIFY(!panelOf(0).markers.at(0)->isVisible());
        QVERIFY(testing_world::quizControls(mainControls(w)->Frame2)->picFlag->pixmap().isNull());
        for (auto* p : panelOf(0).planes) QVERIFY(!p->isVisible());
    }

    void aDetailMapStaysUntilTheNextDestination_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("countries");
        QTest::addColumn<int>("withDetail");
        QTest::addColumn<int>("without");
        QTest::newRow("singap then japan") << 0 << 8 << 8 << 1;
        QTest::newRow("kataru then afugan") << 2 << 8 << 8 << 1;
        QTest::newRow("panama then burajiru") << 5 << 29 << 25 << 29;
    }
    void aDetailMapStaysUntilTheNextDestination() {
        QFETCH(int, region);
        QFETCH(int, countries);
        QFETCH(int, withDetail);
        QFETCH(int, without);
        world->setRegion(region, TestWorld::numberedCountries(QStringLiteral("C"), countries));
        startWindow();
        if (without == 1) {
            startTry(3, region);
            answerUntil(withDetail);
        } else {
            startTryAsking(3, region, {withDetail, without});
            QCOMPARE(currentNumber(), withDetail);
        }
        QLabel* detail = panelOf(region).detail;
        QCOMPARE(detail->pixmap().size(), testing_world::kDetailPictureSize);
        QCOMPARE(detail->size(), testing_world::kDetailPictureSize);  // no scaling
        QVERIFY(rules::state().detailMapShown);
        answerRight();
        QCOMPARE(currentNumber(), without);
        QVERIFY(detail->pixmap().isNull());
        QVERIFY(!rules::state().detailMapShown);
        QVERIFY(seams->messages.isEmpty());
    }

    void anIslandShowsTheInsetAndThePlaneFliesAboveIt() {
        world->setRegion(5, TestWorld::numberedCountries(QStringLiteral("A"), 35));
        startWindow();
        startTryAsking(3, 5, {14, 2});  // jamaika, then カナダ on the mainland
        QLabel* inset = maps().panels().picAmerica2();
        const auto& p = panelOf(5);
        QVERIFY(inset->isVisible());
        QCOMPARE(inset->geometry(), ui::twRect(-540, 3960, 6345, 4530));
        QVERIFY(!inset->pixmap().isNull());
        ui::Shape* marker = p.markers.at(13);
        QVERIFY(marker->isVisible());
        // The islands' markers lie in the inset's place, shown and hidden with it.
        QCOMPARE(marker->parentWidget(), maps().panels().insetMarkerLayer());
        QCOMPARE(marker->parentWidget()->geometry(), inset->geometry());
        QVERIFY(p.detail->pixmap().isNull());  // islands have no detail map

        // The plane flies to where the marker is seen, in the America panel's coordinates.
        const rules::MarkerRect rect = markerRect(5, 13);
        QCOMPARE(QPoint(maps().vars.destLeft, maps().vars.destTop),
                 QPoint(rect.left - 540, rect.top + 3960));
        flyToArrival();
        const QPoint markerSeen = marker->mapTo(mainControls(w)->client, QPoint(0, 0));
        QVERIFY(qAbs(planeOnClient().x() - markerSeen.x()) <= 1);

        // Above the inset: the planes, then the markers (the burning planes with the map's);
        // the quiz panel above the whole map.
        const QObjectList stack = mainControls(w)->client->children();
        QVERIFY(stack.indexOf(p.panel) < stack.indexOf(inset));
        const QList<QWidget*> bottomToTop{p.panel,       inset,
                                          p.planeLayer,  maps().panels().insetMarkerLayer(),
                                          p.markerLayer, mainControls(w)->Frame2};
        for (int k = 1; k < bottomToTop.size(); ++k)
            QVERIFY(stack.indexOf(bottomToTop[k - 1]) < stack.indexOf(bottomToTop[k]));
        const QImage seen = mainControls(w)->client->grab(planeOnClient()).toImage();
        int planePixels = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                planePixels += QColor(seen.pixel(x, y)) != kInsetColour;
        QVERIFY(planePixels > 50);

        answerRight();
        QCOMPARE(currentNumber(), 2);
        QVERIFY(!inset->isVisible());
        QVERIFY(!maps().panels().insetMarkerLayer()->isVisible());
        QVERIFY(!marker->isVisible());
        QVERIFY(p.markers.at(1)->isVisible());
    }

    // Over every region and the American islands: the plane parked over its destination never
    // hides the blinking marker, and the burning plane of a wrong answer is seen whole over it.
    void theMarkerShowsAboveThePlaneAndTheBurningPlaneAboveTheMarker_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("number");
        for (int r = 0; r < core::kRegionCount; ++r)
            QTest::newRow(qPrintable(core::regions()[r].table)) << r << 2;
        QTest::newRow("アメリカ jamaika on the inset") << 5 << 14;
        QTest::newRow("アメリカ panama") << 5 << 25;
    }
    void theMarkerShowsAboveThePlaneAndTheBurningPlaneAboveTheMarker() {
        QFETCH(int, region);
        QFETCH(int, number);
        if (region == 5) world->setRegion(5, TestWorld::numberedCountries(QStringLiteral("A"), 35));
        // 200 twips east of the left-facing plane at 2220, 1230: the steep course lands on its aim.
        if (number == 14) testing_world::moveMarker(world->path(), 5, 13, 2220 + 200 + 540, 1170);
        startWindow();
        startTryAsking(3, region, {number});
        QCOMPARE(currentNumber(), number);
        flyToArrival();
        ui::Shape* marker = panelOf(region).markers.at(number - 1);
        QVERIFY(marker->isVisible());
        // The parked plane lies over the marker: the test would show nothing otherwise.
        QVERIFY(planeOnClient().intersects(onClient(marker)));
        QVERIFY(opaqueOver(flying(), onClient(marker)) > 10);
        const auto [hiddenFill, fillPixels] = hiddenFillOf(marker);
        QVERIFY2(fillPixels > 10, qPrintable(QString::number(fillPixels)));
        QCOMPARE(hiddenFill, 0);
        QVERIFY(drawnAbove(marker, flying()));

        int hidden = -1;
        bool markerShown = false;
        seams->onMessage = [&](const ui::MessageRequest&) {
            map::PlaneLabel* fire = maps().vars.firePlaneImg;
            if (!fire || !fire->isVisible()) return;
            markerShown = marker->isVisible() && onClient(fire).intersects(onClient(marker));
            hidden = hiddenPixelsOf(fire);
        };
        answer(QStringLiteral("?"));
        QVERIFY(markerShown);
        QCOMPARE(hidden, 0);
        QVERIFY(seams->messages.size() == 1);
    }

    // 順次 アジア up to シンガポール, then a try of 中東 and again of アジア: the first question of
    // the new try has no detail map, so none of the earlier try shows beside it.
    void aNewTryShowsNoDetailMapOfAnEarlierTry() {
        world->setRegion(0, TestWorld::numberedCountries(QStringLiteral("C"), 8));
        world->setRegion(2, TestWorld::numberedCountries(QStringLiteral("T"), 8));
        startWindow();
        startTry(3, 0);
        answerUntil(8);
        QVERIFY(!panelOf(0).detail->pixmap().isNull());
        testing_world::quizControls(mainControls(w)->Frame2)->cmdTiikihenkou->click();
        startTry(3, 2);
        testing_world::quizControls(mainControls(w)->Frame2)->cmdTiikihenkou->click();
        startTry(3, 0);
        QCOMPARE(currentNumber(), 2);
        QVERIFY(panelOf(0).detail->pixmap().isNull());
        QVERIFY(!rules::state().detailMapShown);
        // The same after the flag quiz without map, and for every region's detail picture.
        answerUntil(8);
        testing_world::quizControls(mainControls(w)->Frame2)->cmdTiikihenkou->click();
        startTry(2, 0);
        testing_world::quizControls(mainControls(w)->Frame2)->cmdTiikihenkou->click();
        startTry(3, 4);
        for (int r = 0; r < core::kRegionCount; ++r)
            if (panelOf(r).detail)
                QVERIFY2(panelOf(r).detail->pixmap().isNull(), qPrintable(QString::number(r)));
        QVERIFY(seams->messages.isEmpty());
    }

    // A destination straight below the plane: the plane flies down to it.
    void thePlaneReachesADestinationStraightBelowIt() {
        // The left-facing plane of アジア stands at 2670, 1710 before the first flight.
        testing_world::moveMarker(world->path(), 0, 1, 2675, 4000);
        startWindow();
        startTry(3, 0);
        QCOMPARE(QPoint(flying()->leftTwips(), flying()->topTwips()), QPoint(2670, 1710));
        const int ticks = flyToArrival();
        QVERIFY(seams->messages.isEmpty());
        QCOMPARE(ticks, (4000 - 230 - 1710) / 20 + 1);
        QVERIFY(qAbs(flying()->leftTwips() - 2675) <= 10);
        QVERIFY(qAbs(flying()->topTwips() - (4000 - 230)) <= 10);
        QVERIFY(maps().vars.destMarker->isVisible());
    }

    // A map picture smaller than its panel leaves the rest of the panel to the client's
    // background, also where the plane has flown: the screen keeps no trace of it there.
    void aMapSmallerThanItsPanelKeepsNoTraceOfThePlane() {
        const QSize small(8, 8);
        testing_world::writePicture(world->path(), rules::regionPanels()[0].mapLiteral, small,
                                    Qt::darkGreen);
        startWindow();
        startTry(3, 0);
        QCoreApplication::processEvents();
        const QRect start = planeOnClient();
        QVERIFY(!start.intersects(QRect(onClient(panelOf(0).panel).topLeft(), small)));
        flyToArrival([] { QCoreApplication::processEvents(); });
        QVERIFY(!planeOnClient().intersects(start));

        // The window's pixels as the screen holds them, not painted afresh.
        const QPoint atWindow = mainControls(w)->client->mapTo(w, start.topLeft());
        const QImage shown =
            w->screen()
                ->grabWindow(w->winId(), atWindow.x(), atWindow.y(), start.width(), start.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), start.size() * w->devicePixelRatio());
        const QRgb background = mainControls(w)->client->palette().color(QPalette::Window).rgb();
        int traces = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) traces += shown.pixel(x, y) != background;
        QCOMPARE(traces, 0);
    }

    void theFlagQuizWithoutMapTouchesNoMap() {
        startWindow();
        startTry(2, 3);
        QVERIFY(visibleMapWidgets().isEmpty());
        QVERIFY(!mainControls(w)->Timer1->isActive() && !mainControls(w)->Timer2->isActive());
        QCOMPARE(int(maps().vars.regionIndex), 3);
        QVERIFY(!testing_world::quizControls(mainControls(w)->Frame2)->picFlag->pixmap().isNull());
        for (auto* marker : panelOf(3).markers) QVERIFY(!marker->isVisible());
        answer(QStringLiteral("?"));
        QVERIFY(visibleMapWidgets().isEmpty());
        QVERIFY(!mainControls(w)->Timer1->isActive() && !mainControls(w)->Timer2->isActive());
    }

    void aSpeedChangeDuringAFlightChangesTheRunningTimer_data() {
        QTest::addColumn<int>("item");  // 0 高速, 1 中速, 2 低速
        QTest::addColumn<int>("interval");
        QTest::newRow("高速") << 0 << 10;
        QTest::newRow("低速") << 2 << 80;
    }
    void aSpeedChangeDuringAFlightChangesTheRunningTimer() {
        QFETCH(int, item);
        QFETCH(int, interval);
        startWindow();
        startTry(3, 0);
        QCOMPARE(mainControls(w)->Timer1->interval(), 50);
        QAction* items[] = {w->menu.mnuFirst, w->menu.mnuMiddle, w->menu.mnuSlow};
        items[item]->trigger();
        QVERIFY(mainControls(w)->Timer1->isActive());
        QCOMPARE(mainControls(w)->Timer1->interval(), interval);
    }

    void aFlightThatOverflowsStopsAfterOneMessage() {
        // 10 twips east of this Left lies outside the 16-bit range.
        testing_world::moveMarker(world->path(), 0, 1, 32760, 1305);
        startWindow();
        startTry(3, 0);
        QVERIFY(seams->messages.isEmpty());
        QPoint lastPlace;
        flyToArrival([&] {
            if (seams->messages.isEmpty())
                lastPlace = QPoint(flying()->leftTwips(), flying()->topTwips());
        });
        QCOMPARE(seams->messages.size(), 1);
        QVERIFY(seams->messages[0].text.contains(QStringLiteral("オーバーフロー")));
        QVERIFY(!mainControls(w)->Timer1->isActive());
        QCOMPARE(QPoint(flying()->leftTwips(), flying()->topTwips()), lastPlace);
    }

    void aMissingFileIsReportedAndTheTryGoesOn_data() {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<bool>("flies");
        QTest::newRow("detail map") << "\\detail\\singapol_d.gif" << true;
        QTest::newRow("flag") << "\\AsiaFlag\\singap.gif" << true;
        QTest::newRow("flag cut short") << "\\AsiaFlag\\singap.gif" << true;
        QTest::newRow("region map") << "\\asia.jpg" << false;
        QTest::newRow("marker layout") << "\\markers.tsv" << false;
    }
    void aMissingFileIsReportedAndTheTryGoesOn() {
        QFETCH(QString, removed);
        QFETCH(bool, flies);
        world->setRegion(0, TestWorld::numberedCountries(QStringLiteral("C"), 8));
        world->removeFile(removed);
        // A file whose image data is cut short is reported as a missing one is, and not shown.
        const bool cutShort = QByteArray(QTest::currentDataTag()).endsWith("cut short");
        if (cutShort) {
            QFile file(core::resolveDataPath(world->path(), removed));
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray gif = testing_world::stripesGif();
            file.write(gif.first(gif.size() - 8));
        }
        startWindow();
        startTryAsking(3, 0, {8});
        QVERIFY(!seams->messages.isEmpty());
        const QString file = QFileInfo(QString(removed).replace('\\', '/')).fileName();
        QVERIFY2(seams->messages[0].text.contains(file), qPrintable(seams->messages[0].text));
        QCOMPARE(mainControls(w)->Timer1->isActive(), flies);
        if (flies) {
            QCOMPARE(seams->messages.size(), 1);  // only that procedure ended
            QVERIFY(panelOf(0).markers.at(7)->isVisible());
        }
        if (cutShort)
            QVERIFY(
                testing_world::quizControls(mainControls(w)->Frame2)->picFlag->pixmap().isNull());
        // The learner can go on answering.
        answerRight();
        QCOMPARE(currentNumber(), 2);
    }
};

// Unlike the other tests this one shows widgets, so it needs the main function that creates an
// application object.
QTEST_MAIN(TestRegionMaps)
#include "test_region_maps.moc"
