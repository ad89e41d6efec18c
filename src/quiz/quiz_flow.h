// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quiz procedures of the main window: choosing the mode, the quiz type and the region,
// starting a try, judging the typed answers and leaving the try for the set-up frame or the
// mode panel. The controls are the main window's; it hands over the parts the quiz acts on.

#include <QString>
#include <map>
#include <memory>

#include "rules/judge.h"
#include "rules/quiz_type.h"

class QColor;
class QTimer;
class QWidget;

namespace grades {
class GradeWindows;
}
namespace map {
class RegionMaps;
struct PointedSpot;
}  // namespace map
namespace rules {
struct AppState;
class RegionPointing;
struct PointJudgement;
struct RetryRequest;
class TryModel;
enum class RetryKind;
}  // namespace rules
namespace search {
class DataWindows;
}
namespace sound {
class SoundCues;
}
namespace ui {
class ButtonRoles;
}

namespace quiz {

class AnswerPanel;
class ModePanel;
class ReviewSource;
class QuizPanel;
class SetupFrame;
struct MainMenu;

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
    rules::AppState* state;
    // The try the quiz runs, owned by the main window.
    rules::TryModel* tryModel;
    // The search and detail windows; without them 詳細 and データ検索 do nothing.
    search::DataWindows* dataWindows = nullptr;
    // Grading and the grade windows, handed over by the main window; without them a try ends
    // ungraded.
    grades::GradeWindows* grades = nullptr;
};

class QuizFlow {
  public:
    explicit QuizFlow(const QuizParts& parts);

    // Mode panel and set-up frame.
    // cmdSentakuok: the mode panel's OK (学　習 or データ検索).
    void cmdSentakuok_Click();
    // Command1: the set-up frame's モード変更.
    void Command1_Click();
    // optWhich: a quiz type's option button clicks.
    void optWhich_Click(int index);
    // lstTiiki: a region of the list clicks.
    void lstTiiki_Click();
    // cmdFra1ok: the set-up frame's OK starts a full try of the chosen type and region.
    void cmdFra1ok_Click();

    // Answers.
    // cmdOK: judges the typed answer of a full try and goes on to the next question.
    void cmdOK_Click();
    // Combo1: appends the chosen word (国, 共和国, ...) to the answer.
    void Combo1_Click(int index);

    // Leaving a try.
    // cmdNext: the next region with the same quiz type.
    void cmdNext_Click();
    // imgRetry: the same try again.
    void imgRetry_Click();
    // imgRetry2: the mistakes-only retry of the try that ran last.
    void imgRetry2_Click();
    // cmdreTryOk: judges the typed answer of a mistakes-only retry.
    void cmdreTryOk_Click();
    // A retry of chosen countries of a region (the progress window's most-missed ones), asked
    // as the mistakes-only retry asks its questions.
    void retryMostMissed(const rules::RetryRequest& request);
    // cmdReview: 今日の復習, the countries of the chosen region and quiz type due for review
    // today, most overdue first, asked as the mistakes-only retry asks its questions.
    void cmdReview_Click();
    // The set-up frame in front: each region's count of reviews due today for the chosen quiz
    // type, and 今日の復習 enabled or naming the next review's day.
    void showReviewsDue();
    // cmdTiikihenkou: back to the set-up frame.
    void cmdTiikihenkou_Click();
    // mnuMode: back to the mode panel, refused during a try.
    void mnuMode_Click();
    // mnuHenkou: the hidden menu's 地域変更, as cmdTiikihenkou.
    void mnuHenkou_Click();

    // 位置当て問題: a click on the map, the inset or an open detail map answers the question.
    void pointAt(const map::PointedSpot& spot);
    // cmdInset: アメリカ's island inset hidden or shown, for the countries under it.
    void cmdInset_Click();

    // The window that ends a try (grade window, region-passed screen) has closed: no try runs
    // and the setting menus come back.
    void tryLeft();

  private:
    void connectControls();
    // The counts of reviews due are shown again whenever the main window becomes active.
    void watchForReviewsDue();
    // The countries of the list (the mistakes work table, filled before) asked as a retry of
    // that kind: the mistakes-only retry or 今日の復習.
    void askListedCountries(rules::RetryKind kind);
    // The region and quiz type of the request set up as their OK sets them up, and its
    // countries asked as askListedCountries asks them.
    void askChosenCountries(const rules::RetryRequest& request, rules::RetryKind kind);
    void stopFlight();
    void warnTryIsOver(const QString& over, const QString& title);
    // One answer of a full try or a retry: judged, with its cue, the correct answer after a
    // mistake and the map taken off.
    void judgeTypedAnswer();
    void showMistake(const rules::Judgement& j);
    void showMistakeCount();
    void recordMistake();
    static void copyToWorkTable(const data::Recordset& from, data::Recordset& to);
    void showCorrectAnswer(const QString& answer, bool slipOnly);
    // The current question on the map (and its flag), or only its flag without the map.
    void showQuestion();
    void showRemaining();
    // After an answer: the next question of the try or retry, counted and shown; false when
    // the answer was the last one.
    bool moveToNextQuestion();
    // The last answer is given: the try is graded and the count box reads 終.
    void endTry();
    // 位置当て問題: the region's index pictures are read (or refused, naming the file) before
    // the try starts, and the names a wrong click is told by.
    void preparePointing(int region);
    void showPointingQuestion();
    void showPlaceMistake(const rules::PointJudgement& j);
    // The answer box and its OK for a typed answer, or the question to point at.
    void showAnswerWay();
    void showInsetCaption();
    void setSettingMenusEnabled(bool enabled);
    void releasePlanePictures();
    void recreateWorkTables();
    void setTryBackground(const QColor& colour);
    // The table whose current record is the question: the retry table during a
    // mistakes-only retry, the region table otherwise.
    const std::shared_ptr<data::Recordset>& questionTable() const;
    // The selected quiz type; the set-up frame always has one selected.
    rules::QuizType selectedQuizType() const;

    QuizParts p_;
    rules::AppState& s_;
    rules::TryModel& t_;
    int rowBeforePress_ = -1;
    // The log's records and the regions' countries that the reviews are worked out from.
    std::shared_ptr<ReviewSource> reviews_;
    // The index pictures read for 位置当て問題, by region; kept for the run.
    std::map<int, std::shared_ptr<const rules::RegionPointing>> pointing_;
    // The countries of the region of the pointing try, by number.
    std::map<int, rules::Question> countries_;
};

}  // namespace quiz
