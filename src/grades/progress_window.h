// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 成績の推移: a learner's progress read from the grade log. At the top an overview of every
// region and quiz type (last and best share right, the certificate's mark, the countries due
// today), whose cells choose the lists' region and type. For the learner, region and quiz
// type chosen in the lists, a chart of the share answered right in each try over time (full
// tries and mistakes-only retries apart, the faultless tries marked), the map of what the
// learner knows (knowledge_map.h) and a table of the countries missed, least known lately
// first; 苦手な国をリトライ asks for a retry of the first ten of them. The window only reads: the
// retry is asked for and started by whoever opened it, once the window has closed. It is hidden,
// not destroyed, when it closes.

#include <QDialog>
#include <QHash>
#include <optional>

#include "rules/grade_progress.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace rules {
struct AppState;
}

namespace grades {

class KnowledgeMap;

class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // These two are virtual because the game calls them from outside the progress module
    // (progress_window_factory.h), which it loads later: through the object, not by name.
    // Reads the grade log of the run's state again and chooses its learner and the region and
    // quiz type of their latest try. Throws when the log cannot be read.
    virtual void reload(const rules::AppState& state);
    // The retry the learner asked for with 苦手な国をリトライ, once; nothing otherwise.
    virtual std::optional<rules::RetryRequest> takeRetryRequest();

    // What the window shows now.
    const rules::Progress& progress() const { return progress_; }
    const rules::GradeLogReading& reading() const { return reading_; }

  private:
    // Tests find these by their object names.
    QComboBox* learnerList;
    QComboBox* regionList;
    QComboBox* quizTypeList;
    QLabel* readCount;
    QChartView* chartView;
    QTableWidget* missedTable;
    QTableWidget* overviewTable;  // one row per region, one column per quiz type
    QTabWidget* views;            // the chart and the map of what the learner knows
    KnowledgeMap* knowledgeMap;
    QPushButton* cmdRetryMissed;  // 苦手な国をリトライ
    QPushButton* cmdBack;         // 戻る

    void buildChart();
    void chooseDefaults();
    void chooseLearner();
    void refresh();
    void showChart();
    void showTable();
    void retryMissed();
    void showMap(const QVector<rules::CountryRow>& countries);
    void showOverview();
    void chooseFromOverview(int row, int column);
    void showCountryRow(int countryId);
    int chosenRegion() const;
    int chosenQuizType() const;
    // The chosen region's countries; empty (with a note) when its table cannot be read.
    const QVector<rules::CountryRow>& countriesOf(int region);

    const rules::AppState* state_ = nullptr;  // of the showing
    rules::GradeLogReading reading_;
    rules::Progress progress_;
    QHash<int, QVector<rules::CountryRow>> countries_;
    QHash<int, QString> tableProblems_;  // why a region's table could not be read
    std::optional<rules::RetryRequest> request_;

    QChart* chart_;
    QDateTimeAxis* timeAxis_;
    QValueAxis* percentAxis_;
    QLineSeries* fullTries_;
    QScatterSeries* retries_;
    QScatterSeries* faultless_;
};

// The text of one try as the chart view describes it to screen readers and tests: date, time,
// 通常 or リトライ, the share right in whole percent, and 全問正解 for a faultless full try.
QString describeTry(const rules::TryPoint& point);

}  // namespace grades
