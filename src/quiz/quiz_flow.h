#pragma once
// The quiz procedures of the main window: choosing the mode, the quiz type and the region,
// starting a try, judging the typed answers and leaving the try for the set-up frame or the
// mode panel. The window's controls and the quiz state are the main window's.

#include <QString>

namespace app {
class frmWorldMain;
struct AppState;
struct MainState;
}  // namespace app

namespace quiz {

class QuizFlow {
  public:
    explicit QuizFlow(app::frmWorldMain& window);

    // Mode panel and set-up frame.
    void cmdSentakuok_Click();
    void Command1_Click();
    void optWhich_Click(int index);
    void lstTiiki_Click();
    void cmdFra1ok_Click();
    void liner();
    void liner2();

    // Answers.
    void cmdOK_Click();
    void hantei();
    void hantei2();
    void MatigaiCase();
    void Combo1_Click(int index);
    void txtKaisuu_Change();
    void han();

    // Leaving a try.
    void cmdNext_Click();
    void imgRetry_Click();
    void cmdTiikihenkou_Click();
    void mnuMode_Click();
    void mnuHenkou_Click();

  private:
    void connectControls();
    void stopFlight();
    void countMistake(const QString& text);
    void recordMistake();
    void showCorrectAnswer(const QString& answer);
    void releasePlanePictures();
    bool detailedNames() const;
    int quizType() const;

    app::frmWorldMain& w_;
    app::AppState& s_;
    app::MainState& v_;
    int rowBeforePress_ = -1;
};

}  // namespace quiz
