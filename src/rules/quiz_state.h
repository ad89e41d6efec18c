// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quiz state shared by the windows: the application-wide variables (one instance for the
// run) and the main window's quiz variables, which the quiz, map and grade parts share. No
// widgets: the map keeps its pictures and markers in its own state.

#include <QString>
#include <QVector>
#include <array>

#include "data/country_data.h"

namespace quiz {

inline constexpr int kQuestionSlots = 60;
inline constexpr int kMissSlots = 54;

struct AppState : data::CountryData {
    QString startDir;
    QString userName;
    QString regionName;
    std::array<qint16, kQuestionSlots + 1> questionOrder{};  // slots 1..60
    qint16 missCount = 0;
    qint16 gradedTotal = 0;
    bool noTryActive = true;
    bool detailMapShown = false;
};

// The one instance of the run.
AppState& state();
// Tests start every case from a fresh state.
void resetState();

struct MainState {
    bool showMap = true;
    QString quizTypeName;
    qint16 questionCount = 0;
    qint16 questionPos = 0;
    bool retryOnly = false;
    qint16 retryPos = 0;
    // Slot k (1-based) holds the k-th mistake of the try. It starts with 54 slots and grows
    // when a try makes more mistakes, so that no mistake is lost.
    QVector<QString> missList = QVector<QString>(kMissSlots + 1);
};

}  // namespace quiz
