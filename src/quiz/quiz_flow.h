// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quiz procedures of the main window: choosing the mode, the quiz type and the region,
// starting a try, judging the typed answers and leaving the try for the set-up frame or the
// mode panel. The controls are the main window's; it hands over the parts the quiz acts on.

#include <QString>
#include <memory>

#include "rules/judge.h"
#include "rules/quiz_type.h"

class QColor;
class QTimer;
class QWidget;

namespace grades {
class GradeWindows;
struct RetryRequest;
}  // namespace grades
namespace map {
class RegionMaps;
}
namespace search {
class DataWindows;
DataWindows& dataWindows();
}  // namespace search
namespace sound {
class SoundCues;
}
namespace ui {
class ButtonRoles;
}

namespace quiz {

class AnswerPanel;
class ModePanel;
class QuizPanel;
class SetupFrame;
struct AppState;
struct MainMenu;
struct MainState;

// The parts of the main window that the quiz acts on.
struct QuizParts {
    QWidget* window;  // message parent and caption
    QWidget* client;  // the background behind the panels
    ModePanel* PicSentaku;
    SetupFrame* Frame1;
    QuizPanel* Frame2;
    AnswerPanel* picAnswer;
    QTimer* Timer1;
    MainMenu* menu;
    ui::ButtonRoles* roles;
    sound::SoundCues* sounds;
    map::RegionMaps* maps;
    MainState* vars;
    // The search and detail windows; the run's own unless the window hands over others.
    search::DataWindows* dataWindows = &search::dataWindows();
    // Grading and the grade windows, handed over by the main window; without them a try ends
    // ungraded.
    grades::GradeWindows* grades = nullptr;
};

class QuizFlow {
  public:
    explicit QuizFlow(const QuizParts& parts);

    // Mode panel and set-up frame.
    void cmdSentakuok_Click();
    void Command1_Click();
    void optWhich_Click(int index);
    void lstTiiki_Click();
    void cmdFra1ok_Click();
    // liner: the random question order; liner2: the sequential one (table order, first last).
    void liner();
    void liner2();

    // Answers.
    void cmdOK_Click();
    // hantei ("judge"): the capital quiz's answer; hantei2: an answer that names the country.
    void hantei();
    void hantei2();
    // MatigaiCase ("mistake case"): a wrong name answer, shown with the correct name.
    void MatigaiCase(const Judgement& j);
    void Combo1_Click(int index);
    void txtKaisuu_Change();
    // han: the end of a try, after its last answer.
    void han();

    // Leaving a try.
    void cmdNext_Click();
    void imgRetry_Click();
    // The mistakes-only retry: its start and its answers.
    void imgRetry2_Click();
    void cmdreTryOk_Click();
    // A retry of chosen countries of a region (the progress window's most-missed ones), asked
    // as the mistakes-only retry asks its questions.
    void retryMostMissed(const grades::RetryRequest& request);
    void cmdTiikihenkou_Click();
    void mnuMode_Click();
    void mnuHenkou_Click();

  private:
    void connectControls();
    void stopFlight();
    void warnTryIsOver(const QString& over, const QString& title);
    void judgeTypedAnswer();
    void countMistake(const QString& text);
    void recordMistake();
    static void copyToWorkTable(const data::Recordset& from, data::Recordset& to);
    void showCorrectAnswer(const QString& answer, bool slipOnly);
    void releasePlanePictures();
    void recreateWorkTables();
    void setTryBackground(const QColor& colour);
    // The table whose current record is the question: the retry table during a
    // mistakes-only retry, the region table otherwise.
    const std::shared_ptr<data::Recordset>& questionTable() const;
    Judgement judgeAnswer() const;
    bool detailedNames() const;
    // The selected quiz type; the set-up frame always has one selected.
    QuizType quizType() const;

    QuizParts p_;
    AppState& s_;
    MainState& v_;
    int rowBeforePress_ = -1;
};

}  // namespace quiz
