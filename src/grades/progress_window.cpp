// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/progress_window.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <iterator>

#include "core/platform.h"
#include "core/regions.h"
#include "core/runtime_error.h"
#include "data/recordset.h"
#include "grades/knowledge_map.h"
#include "grades/progress_overview.h"
#include "rules/answer_history.h"
#include "rules/grade_log.h"
#include "rules/quiz_state.h"
#include "rules/quiz_type.h"
#include "rules/review_schedule.h"
#include "ui/button_roles.h"
#include "ui/fonts.h"
#include "ui/screen.h"

namespace grades {

namespace {

// The quiz types in the order the set-up frame shows them.
constexpr int kTypesOnScreen[] = {3, 0, 1, 2, 4};
constexpr int kTypeColumns = int(std::size(kTypesOnScreen));
// Used both to enable the retry button and to build its request, so that the two agree. The
// button's tooltip states the number 10 in its own text and has to be changed along with this.
constexpr int kRetryCountries = 10;
// The share axis runs this far past 0 and 100 %, so that a marker at either end is drawn whole
// inside the plot: at the view's least height, 8 % is more than half the star's 18 pixels.
constexpr qreal kPercentMargin = 8;
constexpr int kFutureTriesNamed = 3;

const QColor kFullColour(40, 90, 200);
const QColor kRetryColour(230, 60, 200);  // the retry's pink, darkened to be seen on white
const QColor kFaultlessColour(240, 170, 0);

// This name is also compared with the quiz type written in the log's records, so it is a key as
// well as a label. The list on screen shows the caption instead.
QString quizTypeName(int type) {
    return rules::traits(static_cast<rules::QuizType>(type)).name;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui::layoutFont(ui::kPGothic, 9));
    return label;
}

QComboBox* list(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(accessibleName);
    box->setFont(ui::layoutFont(ui::kPGothic, 9));
    box->setMinimumWidth(170);
    return box;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setFont(ui::layoutFont(ui::kPGothic, 9));
    b->setMinimumHeight(33);
    return b;
}

// The caller hands the item to a table with setItem, which then owns it. Vertical centring is
// added here, so callers pass only the horizontal alignment.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Rounds to a whole number, so 99.6 reads as 100. A faultless try is therefore told by its own
// flag and not by this text.
QString percentText(double percent) {
    return QString::number(qRound(percent));
}

}  // namespace

// showChart joins one such line for each plotted try into the chart's accessible description, so
// that the points can be read without seeing them.
QString describeTry(const rules::TryPoint& p) {
    QString text = p.when.toString(QStringLiteral("yyyy/MM/dd H:mm:ss")) + QLatin1Char(' ') +
                   (p.retryOnly ? QStringLiteral("リトライ") : QStringLiteral("通常")) +
                   QLatin1Char(' ') + percentText(p.percentRight) + QLatin1Char('%');
    if (p.faultless) text += QStringLiteral(" 全問正解");
    return text;
}

// Builds the widgets once and leaves them without data. state_ is first set by reload, so nothing
// here may call refresh or showOverview, which both read through it.
ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("成績の推移"));

    learnerList = list("learnerList", QStringLiteral("学習者"), this);
    regionList = list("regionList", QStringLiteral("地域"), this);
    // The position in this list is the region's number, which chosenRegion returns as it is, so
    // the items must keep the order of core::regions().
    for (const core::Region& region : core::regions()) regionList->addItem(region.caption);
    quizTypeList = list("quizTypeList", QStringLiteral("出題形式"), this);
    // The type travels as the item's data because the order on screen is not the numeric one: the
    // first item is type 3, the second type 0.
    for (const int type : kTypesOnScreen)
        quizTypeList->addItem(rules::traits(static_cast<rules::QuizType>(type)).caption, type);

    readCount = caption(QString(), this);
    readCount->setObjectName(QStringLiteral("readCount"));
    readCount->setWordWrap(true);

    // Has to come before the tabs are made, since it creates the chartView that becomes the first
    // of them.
    buildChart();

    missedTable = new QTableWidget(0, 4, this);
    missedTable->setObjectName(QStringLiteral("missedTable"));
    missedTable->setAccessibleName(QStringLiteral("よく間違える国"));
    missedTable->setHorizontalHeaderLabels({QStringLiteral("国名"), QStringLiteral("間違えた回数"),
                                            QStringLiteral("最後に間違えた日時"),
                                            QStringLiteral("最近5回の正解")});
    missedTable->verticalHeader()->hide();
    missedTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    missedTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then moves on to the next widget instead of stepping through the cells, which the arrow
    // keys still do.
    missedTable->setTabKeyNavigation(false);
    missedTable->setFont(ui::layoutFont(ui::kPGothic, 9));
    missedTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    missedTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    missedTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    missedTable->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    missedTable->horizontalHeaderItem(3)->setToolTip(
        QStringLiteral("最近5回（5回未満ならその回数）出題されたうち正解した回数"));

    overviewTable = new QTableWidget(core::kRegionCount, kTypeColumns, this);
    overviewTable->setObjectName(QStringLiteral("overviewTable"));
    overviewTable->setAccessibleName(QStringLiteral("地域と出題形式ごとの成績"));
    overviewTable->setToolTip(
        QStringLiteral("前回と最高の正解率（通常のトライ）、★は合格証、復習は今日が期限の国の数。"
                       "クリックするとその地域と出題形式を選びます"));
    overviewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    overviewTable->setSelectionMode(QAbstractItemView::SingleSelection);
    overviewTable->setTabKeyNavigation(false);
    overviewTable->setFont(ui::layoutFont(ui::kPGothic, 9));
    QStringList typeCaptions, regionCaptions;
    for (const int type : kTypesOnScreen) typeCaptions << quizTypeName(type);
    for (const core::Region& region : core::regions()) regionCaptions << region.caption;
    overviewTable->setHorizontalHeaderLabels(typeCaptions);
    overviewTable->setVerticalHeaderLabels(regionCaptions);
    overviewTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    overviewTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    overviewTable->verticalHeader()->setMinimumWidth(
        overviewTable->fontMetrics().horizontalAdvance(QStringLiteral("ヨーロッパ")) + 28);
    overviewTable->verticalHeader()->setDefaultSectionSize(overviewTable->fontMetrics().height() +
                                                           6);
    overviewTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overviewTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, a row beyond this height could not be reached, so it is summed
    // from the header, the equal fixed rows and the frame on both sides. A font 14 pixels high
    // gives rows of 20, hence kRegionCount × 20 for the rows. The font and the row size must be
    // set before this sum is taken.
    overviewTable->setFixedHeight(overviewTable->horizontalHeader()->sizeHint().height() +
                                  core::kRegionCount *
                                      overviewTable->verticalHeader()->defaultSectionSize() +
                                  2 * overviewTable->frameWidth());

    knowledgeMap = new KnowledgeMap(this);
    views = new QTabWidget(this);
    views->setObjectName(QStringLiteral("views"));
    views->setFont(ui::layoutFont(ui::kPGothic, 9));
    views->addTab(chartView, QStringLiteral("正解率の推移"));
    views->addTab(knowledgeMap, QStringLiteral("覚えている国の地図"));

    cmdRetryMissed = button(QStringLiteral("苦手な国をリトライ"), "cmdRetryMissed", this);
    cmdRetryMissed->setToolTip(QStringLiteral("よく間違える国（最大10か国）だけ再挑戦します"));
    cmdBack = button(QStringLiteral("戻る"), "cmdBack", this);
    cmdBack->setIcon(QIcon(QStringLiteral(":/pictures/button_back.png")));

    // Laid out to fit a 1024 × 768 screen: the lists in a row at the top, the overview below
    // them, the chart and the map as tabs of one view beside the table.
    auto* lists = new QHBoxLayout;
    lists->addWidget(caption(QStringLiteral("学習者"), this));
    lists->addWidget(learnerList);
    lists->addSpacing(12);
    lists->addWidget(caption(QStringLiteral("地域"), this));
    lists->addWidget(regionList);
    lists->addSpacing(12);
    lists->addWidget(caption(QStringLiteral("出題形式"), this));
    lists->addWidget(quizTypeList);
    lists->addStretch(1);

    auto* side = new QVBoxLayout;
    side->addWidget(readCount);
    side->addWidget(missedTable, 1);
    side->addWidget(cmdRetryMissed);
    side->addWidget(cmdBack);

    auto* grid = new QGridLayout(this);
    grid->addLayout(lists, 0, 0, 1, 2);
    grid->addWidget(overviewTable, 1, 0, 1, 2);
    grid->addWidget(views, 2, 0);
    grid->addLayout(side, 2, 1);
    // Only this row stretches, so extra height goes to the chart, the map and the table, while the
    // overview keeps its fixed height.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    resize(1000, 660);

    auto* roles = new ui::ButtonRoles(this);
    roles->setDefault(cmdBack);
    roles->setCancel(cmdBack);
    // Each call puts its second widget right after its first, so the chain has to be written from
    // front to back.
    setTabOrder(learnerList, regionList);
    setTabOrder(regionList, quizTypeList);
    setTabOrder(quizTypeList, cmdRetryMissed);
    setTabOrder(cmdRetryMissed, cmdBack);
    setTabOrder(cmdBack, missedTable);
    setTabOrder(missedTable, overviewTable);
    setTabOrder(overviewTable, views);

    // Connected only after the lists are filled: the first item added to an empty combo box
    // changes its current index, which would run refresh before there is a state to read.
    connect(cmdBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdRetryMissed, &QPushButton::clicked, this, &ProgressWindow::retryMissed);
    connect(learnerList, &QComboBox::currentIndexChanged, this, &ProgressWindow::chooseLearner);
    // A new region or quiz type needs only refresh. A new learner goes through chooseLearner
    // instead, because the overview changes too.
    for (QComboBox* box : {regionList, quizTypeList})
        connect(box, &QComboBox::currentIndexChanged, this, &ProgressWindow::refresh);
    connect(overviewTable, &QTableWidget::cellClicked, this, &ProgressWindow::chooseFromOverview);
    connect(knowledgeMap, &KnowledgeMap::countryClicked, this, &ProgressWindow::showCountryRow);
}

// Creates the series and axes once; showChart later replaces only the points, the time range and
// the titles. The share axis never changes, so charts of different regions can be compared by eye.
void ProgressWindow::buildChart() {
    chart_ = new QChart;
    chart_->setTitle(QStringLiteral("正解率の推移"));
    chart_->setTitleFont(ui::layoutFont(ui::kPGothic, 10, true));
    chart_->legend()->setFont(ui::layoutFont(ui::kPGothic, 8));
    chart_->legend()->setAlignment(Qt::AlignBottom);

    fullTries_ = new QLineSeries;
    fullTries_->setName(QStringLiteral("通常のトライ"));
    fullTries_->setPointsVisible(true);
    fullTries_->setPen(QPen(kFullColour, 2));
    retries_ = new QScatterSeries;
    retries_->setName(QStringLiteral("ミスしたとこだけリトライ"));
    retries_->setColor(kRetryColour);
    retries_->setBorderColor(kRetryColour.darker());
    retries_->setMarkerSize(9);
    faultless_ = new QScatterSeries;
    faultless_->setName(QStringLiteral("全問正解（合格証）"));
    faultless_->setMarkerShape(QScatterSeries::MarkerShapeStar);
    faultless_->setColor(kFaultlessColour);
    faultless_->setBorderColor(kFaultlessColour.darker());
    faultless_->setMarkerSize(18);

    timeAxis_ = new QDateTimeAxis;
    timeAxis_->setTitleText(QStringLiteral("日時"));
    timeAxis_->setLabelsFont(ui::layoutFont(ui::kPGothic, 8));
    timeAxis_->setTitleFont(ui::layoutFont(ui::kPGothic, 8));
    percentAxis_ = new QValueAxis;
    percentAxis_->setRange(-kPercentMargin, 100 + kPercentMargin);
    percentAxis_->setTickType(QValueAxis::TicksDynamic);  // 0, 20, … 100, not the margins
    percentAxis_->setTickAnchor(0);
    percentAxis_->setTickInterval(20);
    percentAxis_->setLabelFormat(QStringLiteral("%d"));
    percentAxis_->setTitleText(QStringLiteral("正解率 (%)"));
    percentAxis_->setLabelsFont(ui::layoutFont(ui::kPGothic, 8));
    percentAxis_->setTitleFont(ui::layoutFont(ui::kPGothic, 8));
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    chart_->addAxis(percentAxis_, Qt::AlignLeft);
    // The axes are already in the chart and each series is added before it is attached, because
    // attachAxis fails for a series or an axis that the chart does not hold. A series left
    // unattached would not be placed by the axes' ranges.
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{fullTries_, retries_, faultless_}) {
        chart_->addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(percentAxis_);
    }

    // The view takes ownership of the chart, and the chart of the series and axes added to it, so
    // the plain pointers kept in the members stay valid as long as the view.
    chartView = new QChartView(chart_, this);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setAccessibleName(QStringLiteral("正解率の推移"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(540, 330);
    chartView->setFocusPolicy(Qt::NoFocus);
}

// Has to run before anything else reads the state. Only a pointer to the state is kept, so it must
// outlive the use of this window. The cached countries, their problems and the map pictures are
// dropped before chooseDefaults, which fills them again from the present data. A retry request
// nobody took is dropped as well.
void ProgressWindow::reload(const rules::AppState& state) {
    state_ = &state;
    reading_ = rules::readGradeRecords(rules::loadGradeLog(rules::gradeLogPath(state.startDir)));
    countries_.clear();
    tableProblems_.clear();
    knowledgeMap->forgetPictures();
    request_.reset();
    chooseDefaults();
    ui::placeWindow(this, ui::centredLeftTwips(ui::windowWidthTwips(this)), 500);
}

// Hands a request out once: the swap leaves request_ empty, so a second call returns nothing until
// retryMissed sets another. Moving from the optional would not do, as it would still count as
// holding a value.
std::optional<rules::RetryRequest> ProgressWindow::takeRetryRequest() {
    std::optional<rules::RetryRequest> r;
    r.swap(request_);
    return r;
}

// The current learner first (even before their first try), then the others of the log.
void ProgressWindow::chooseDefaults() {
    {
        // Clearing and filling the list would run chooseLearner on a half-made list. With the
        // signals blocked it runs once, by the call after this block, and also when the chosen
        // index ends up the same as before.
        const QSignalBlocker blocker(learnerList);
        QStringList learners = rules::learnersOf(reading_.records);
        // Taken out first so that the name is not listed twice: a log with A, B, C and B as the
        // current learner gives B, A, C.
        learners.removeAll(state_->userName);
        learners.prepend(state_->userName);
        learnerList->clear();
        learnerList->addItems(learners);
        learnerList->setCurrentIndex(0);
    }
    chooseLearner();
    cmdBack->setFocus();
}

// A learner's chart opens on the region and quiz type of their latest try.
void ProgressWindow::chooseLearner() {
    {
        // Both lists move with their signals blocked, so that the views are drawn once for the
        // final pair and not for a mix of the new region and the old quiz type.
        const QSignalBlocker b1(regionList), b2(quizTypeList);
        // The first items stand when no record of the learner fits the lists, as for someone who
        // has not yet tried.
        regionList->setCurrentIndex(0);
        quizTypeList->setCurrentIndex(0);
        const QString learner = learnerList->currentText();
        // Walks back from the last record read, so the latest try is the one furthest down the
        // log, whatever its date says. A record whose region or quiz type is not in the lists is
        // passed over and the search goes on to earlier ones.
        for (qsizetype i = reading_.records.size() - 1; i >= 0; --i) {
            const rules::ReadRecord& r = reading_.records[i];
            if (r.userName != learner) continue;
            const int region = regionList->findText(r.regionName);
            int type = -1;
            // Finds the position in the list and not the type's number: a record of type 3 gives
            // 0.
            for (int k = 0; k < quizTypeList->count(); ++k)
                if (quizTypeName(quizTypeList->itemData(k).toInt()) == r.quizTypeName) type = k;
            if (region < 0 || type < 0) continue;
            regionList->setCurrentIndex(region);
            quizTypeList->setCurrentIndex(type);
            break;
        }
    }
    // The overview depends on the learner alone, so it is drawn here and not in refresh, which
    // runs at each change of region or quiz type.
    showOverview();
    refresh();
}

// Gives -1 when nothing is chosen, which refresh catches before it indexes the regions.
int ProgressWindow::chosenRegion() const {
    return regionList->currentIndex();
}

int ProgressWindow::chosenQuizType() const {
    return quizTypeList->currentData().toInt();
}

// Reads a region's countries once and keeps them until the next reload. A failure is kept too, as
// an empty list with its message in tableProblems_, so the database is not asked again and refresh
// can tell the learner why. The reference points into the cache and must not be held across a
// reload.
const QVector<rules::CountryRow>& ProgressWindow::countriesOf(int region) {
    if (const auto it = countries_.constFind(region); it != countries_.cend()) return *it;
    QVector<rules::CountryRow>& rows = countries_[region];
    try {
        // Thrown to be caught just below, so that a closed database is recorded in the same way as
        // a table that cannot be read.
        if (!state_->db) {
            throw core::RuntimeError(core::kErrObjectClosed,
                                     QStringLiteral("データベースが開いていません。"));
        }
        rows = rules::countryRowsOf(*state_->db, core::regions()[region].table);
    } catch (const core::RuntimeError& e) {
        rows.clear();
        tableProblems_[region] = e.description();
    }
    return rows;
}

// Works out progress_ for the three choices, then draws the chart, the table and the map from it.
// The assignment has to come first, because those methods read the member. The map also gets the
// countries directly, so that it can tell an empty list from a picture that fails.
void ProgressWindow::refresh() {
    const int region = chosenRegion();
    if (!core::isRegion(region)) return;
    const QVector<rules::CountryRow>& countries = countriesOf(region);
    // The choice is given as the texts the log stores, not as positions in the lists. The caption
    // and the type name must therefore stay as they were when the records were written, or old
    // tries would no longer be found.
    progress_ = rules::progressOf(reading_.records,
                                  {learnerList->currentText(), core::regions()[region].caption,
                                   quizTypeName(chosenQuizType())},
                                  countries, core::now());
    showChart();
    showTable();
    showMap(countries);

    QStringList lines;
    lines << QStringLiteral("成績ファイルの記録 %1 件を読みました。").arg(reading_.records.size());
    if (reading_.linesPassedOver > 0)
        lines
            << QStringLiteral("記録でない %1 行は読み飛ばしました。").arg(reading_.linesPassedOver);
    // The total includes the tries the chart leaves out, which the next lines then explain: 12
    // plotted, 2 in the future and 1 without a readable date are reported as 15.
    lines << QStringLiteral("この地域と出題形式のトライ: %1 回")
                 .arg(progress_.tries.size() + progress_.futureTries.size() +
                      progress_.triesWithoutTime);
    if (progress_.triesWithoutTime > 0)
        lines << QStringLiteral("日付の読めない %1 回はグラフにありません。")
                     .arg(progress_.triesWithoutTime);
    if (!progress_.futureTries.isEmpty()) {
        QStringList dates;
        for (const rules::TryPoint& t : progress_.futureTries) {
            // Tested before a date is added, so exactly three future tries are all named without
            // an ellipsis, while five give three dates and "…". The count in the sentence remains
            // the full five.
            if (dates.size() == kFutureTriesNamed) {
                dates << QStringLiteral("…");
                break;
            }
            dates << t.when.toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
        }
        lines << QStringLiteral("未来の日付の %1 回（%2）はグラフにありません。")
                     .arg(progress_.futureTries.size())
                     .arg(dates.join(QStringLiteral("、")));
    }
    if (tableProblems_.contains(region))
        lines << QStringLiteral(
                     "国の一覧を読めないため、間違いを書かれたとおりに数えています（%1）")
                     .arg(tableProblems_.value(region));
    readCount->setText(lines.join(QLatin1Char('\n')));

    // The same call with the same limit as in retryMissed, so the button is enabled just when a
    // click would find countries to ask.
    const bool canRetry = !rules::mostMissedCountryIds(progress_, kRetryCountries).isEmpty();
    cmdRetryMissed->setEnabled(canRetry);
}

// Sorts each try into the full or the retry series, and puts a faultless one into the star series
// as well, so it has two points at one place. The horizontal value is in milliseconds since the
// epoch, the unit a QDateTimeAxis works in.
void ProgressWindow::showChart() {
    QList<QPointF> full, retry, faultless;
    QStringList described;
    for (const rules::TryPoint& p : progress_.tries) {
        const QPointF at(qreal(p.when.toMSecsSinceEpoch()), p.percentRight);
        (p.retryOnly ? retry : full) << at;
        if (p.faultless) faultless << at;
        described << describeTry(p);
    }
    // Replacing the whole list redraws a series once, where clearing it and appending point by
    // point would do so for each point. An empty list also removes the points of the previous
    // choice.
    fullTries_->replace(full);
    retries_->replace(retry);
    faultless_->replace(faultless);

    // The span of the days tried, from midnight to midnight, ticked at days or weeks.
    const rules::TimeScale scale =
        progress_.tries.isEmpty()
            ? rules::timeScaleOf(core::now(), core::now())
            : rules::timeScaleOf(progress_.tries.first().when, progress_.tries.last().when);
    // Without tries the scale comes from the present moment, since an empty list has no first or
    // last element to take it from; the axis then still has a range to draw.
    timeAxis_->setRange(scale.min, scale.max);
    timeAxis_->setTickCount(scale.tickCount);
    timeAxis_->setFormat(scale.format);
    chart_->setTitle(progress_.tries.isEmpty()
                         ? QStringLiteral("正解率の推移（この組み合わせの記録はありません）")
                         : QStringLiteral("正解率の推移"));
    chartView->setAccessibleDescription(described.join(QLatin1Char('\n')));
}

void ProgressWindow::showTable() {
    // Rows beyond the new count are deleted with their items, and setItem below replaces what is
    // left in the others, so nothing of the previous choice remains.
    missedTable->setRowCount(int(progress_.mostMissed.size()));
    for (int row = 0; row < progress_.mostMissed.size(); ++row) {
        const rules::MissedCountry& m = progress_.mostMissed[row];
        QString shown = m.country;
        // Changes only the text shown, turning a tab into a full-width space. The row is found
        // again by its id and not by this text.
        shown.replace(QLatin1Char('\t'), QStringLiteral("　"));
        missedTable->setItem(row, 0, cell(shown));
        // showCountryRow looks for this id when a country is clicked on the map, so it has to stay
        // on the item of column 0.
        missedTable->item(row, 0)->setData(Qt::UserRole, m.countryId);
        missedTable->setItem(row, 1, cell(QString::number(m.times), Qt::AlignRight));
        missedTable->setItem(row, 2, cell(m.lastMissed));
        // Three right of four asked shows as "3/4 (75%)": the share is a fraction and is
        // multiplied by 100 for percentText. Without recent answers a dash stands in place of a
        // share.
        missedTable->setItem(
            row, 3,
            cell(m.hasLastFive() ? QStringLiteral("%1/%2 (%3%)")
                                       .arg(m.lastFiveRight)
                                       .arg(m.lastFiveAsked)
                                       .arg(percentText(100 * m.shareRightLastFive()))
                                 : QStringLiteral("—"),
                 Qt::AlignRight));
    }
}

// Needs progress_ to be up to date, as the schedule is made from its history. A picture that
// cannot be shown is caught here, so that refresh still goes on to write its lines and set the
// retry button.
void ProgressWindow::showMap(const QVector<rules::CountryRow>& countries) {
    const int region = chosenRegion();
    const QDateTime now = core::now();
    const QVector<rules::CountrySchedule> schedule = rules::scheduleOf(progress_.history);
    QString problem;
    try {
        knowledgeMap->showRegion(state_->startDir, region, countries, schedule, now);
    } catch (const core::RuntimeError& e) {
        knowledgeMap->clear();
        problem = e.description();
    }
    // The most serious message wins: a picture that failed, then a missing list of countries, and
    // the hint about the mouse only when the map can be used.
    if (!problem.isEmpty())
        knowledgeMap->setLine(QStringLiteral("地図を表示できません: %1").arg(problem));
    else if (countries.isEmpty())
        knowledgeMap->setLine(QStringLiteral("国の一覧を読めないため、地図に色を付けられません。"));
    else
        knowledgeMap->setLine(
            QStringLiteral("国の上にマウスを置くと、最後の答えと次の復習の日を表示します。"));
}

// Fills each cell for the chosen learner, which loads the countries of every region. A region
// whose table fails still gets its cells, worked out with an empty list; the reason is shown by
// refresh once that region is chosen.
void ProgressWindow::showOverview() {
    const QDateTime now = core::now();
    const QString learner = learnerList->currentText();
    // The learner's records sorted once by region and quiz type, in the log's order, so that
    // each of the 35 cells replays only its own and not the whole log.
    QHash<QString, QVector<rules::ReadRecord>> byCell;
    // The tab keeps the two names apart in the key, as "AB" with "C" would otherwise equal "A"
    // with "BC". The lookup below has to join them in the same way.
    for (const rules::ReadRecord& r : reading_.records)
        if (r.userName == learner)
            byCell[r.regionName + QLatin1Char('\t') + r.quizTypeName].append(r);
    for (int region = 0; region < core::kRegionCount; ++region) {
        const QVector<rules::CountryRow>& countries = countriesOf(region);
        const QString& regionName = core::regions()[region].caption;
        for (int column = 0; column < kTypeColumns; ++column) {
            const QString typeName = quizTypeName(kTypesOnScreen[column]);
            // A pair without records yields an empty list from value(), which adds no entry to the
            // hash, and the cell then reads 記録なし.
            const OverviewCell c =
                overviewCell(byCell.value(regionName + QLatin1Char('\t') + typeName),
                             {learner, regionName, typeName}, countries, now);
            auto* item = cell(overviewText(c), Qt::AlignCenter);
            if (c.certificate) item->setForeground(QColor(160, 110, 0));
            overviewTable->setItem(region, column, item);
        }
    }
}

// A cell chooses its region and quiz type in the lists, which show them at once.
void ProgressWindow::chooseFromOverview(int row, int column) {
    // The row is about to be used as a region and the column as a position in the quiz type list,
    // so both are checked first.
    if (!core::isRegion(row) || column < 0 || column >= kTypeColumns) return;
    {
        const QSignalBlocker b1(regionList), b2(quizTypeList);
        regionList->setCurrentIndex(row);
        // The column can be used as it is because the table's columns and the list are both filled
        // from kTypesOnScreen: column 0 selects type 3 in each.
        quizTypeList->setCurrentIndex(column);
    }
    // Called directly because the signals were blocked. The overview stays as it is, since the
    // learner has not changed.
    refresh();
}

// A click on the map shows the country's row; a country never missed has none, and the line
// below the map says so.
void ProgressWindow::showCountryRow(int countryId) {
    for (int row = 0; row < missedTable->rowCount(); ++row) {
        QTableWidgetItem* item = missedTable->item(row, 0);
        if (item->data(Qt::UserRole).toInt() != countryId) continue;
        missedTable->selectRow(row);
        missedTable->scrollToItem(item);
        return;
    }
    // Takes away an earlier selection, which would otherwise look like the answer to this click.
    missedTable->clearSelection();
    for (const rules::CountryRow& c : countriesOf(chosenRegion())) {
        if (c.id != countryId) continue;
        knowledgeMap->setLine(
            QStringLiteral("%1 はこの出題形式で間違えたことがないため、表にありません。")
                .arg(c.shortName));
    }
}

void ProgressWindow::retryMissed() {
    // Taken again from progress_, so the ids belong to the choice now on screen. With none, the
    // window stays open and no request is made.
    const QList<int> ids = rules::mostMissedCountryIds(progress_, kRetryCountries);
    if (ids.isEmpty()) return;
    // Holds the quiz type's number and not its position in the list. It is set before hide(),
    // because hiding a dialog run by exec() ends that call, and the request must be there for
    // takeRetryRequest by then.
    request_ = rules::RetryRequest{chosenRegion(), chosenQuizType(), ids};
    hide();
}

}  // namespace grades
