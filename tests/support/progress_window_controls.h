// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of 成績の推移 (ProgressWindow) and of its map of what the learner knows as a test
// reaches them: by their object names. The windows keep their widgets private.

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "grades/knowledge_map.h"
#include "grades/progress_window.h"
#include "support/find_control.h"

namespace testing_world {

struct ProgressControls {
    explicit ProgressControls(const grades::ProgressWindow* window)
        : learnerList(control<QComboBox>(window, "learnerList")),
          regionList(control<QComboBox>(window, "regionList")),
          quizTypeList(control<QComboBox>(window, "quizTypeList")),
          readCount(control<QLabel>(window, "readCount")),
          chartView(control<QChartView>(window, "chartView")),
          missedTable(control<QTableWidget>(window, "missedTable")),
          overviewTable(control<QTableWidget>(window, "overviewTable")),
          views(control<QTabWidget>(window, "views")),
          knowledgeMap(control<grades::KnowledgeMap>(window, "knowledgeMap")),
          knowledgePicture(control<grades::KnowledgePicture>(knowledgeMap, "knowledgePicture")),
          knowledgeLine(control<QLabel>(knowledgeMap, "knowledgeLine")),
          cmdRetryMissed(control<QPushButton>(window, "cmdRetryMissed")),
          cmdBack(control<QPushButton>(window, "cmdBack")) {}

    QComboBox* learnerList;
    QComboBox* regionList;
    QComboBox* quizTypeList;
    QLabel* readCount;
    QChartView* chartView;
    QTableWidget* missedTable;
    QTableWidget* overviewTable;  // one row per region, one column per quiz type
    QTabWidget* views;            // the chart and the map of what the learner knows
    grades::KnowledgeMap* knowledgeMap;
    grades::KnowledgePicture* knowledgePicture;  // the map itself
    QLabel* knowledgeLine;                       // below it: what the mouse points at
    QPushButton* cmdRetryMissed;                 // 苦手な国をリトライ
    QPushButton* cmdBack;                        // 戻る

    // So that a test writes progressControls(p)->cmdBack as it would with the window itself.
    const ProgressControls* operator->() const { return this; }
};

inline ProgressControls progressControls(const grades::ProgressWindow* window) {
    return ProgressControls(window);
}

}  // namespace testing_world
