#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace testing {

// Presses the set-up's "Start Fight" and closes the card as soon as it is up.
// Returns whether the card came up, modally.
bool startFightClosingTheCard();

// Puts two fighters of the listed division into the corners from the main
// screen's list rows, opens the set-up and starts it, closing the card.
// Returns false when the card did not come up.
bool setUpBout(int redRow, int blueRow);

// Presses "Generate Result" (when it is still offered) and then "Done", as a
// player leaves the result form.
void finishResult();

// Answers the result form whenever it comes up, once the game waits on it:
// `answer` runs, or else the player's way out (finishResult).
class ResultAnswerer : public QObject {
public:
    explicit ResultAnswerer(std::function<void()> answer = {});
    ~ResultAnswerer() override;
    int timesShown() const { return timesShown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> answer_;
    int timesShown_ = 0;
};

// What a played bout left behind.
struct BoutOutcome {
    int roundsStarted = 0;
    bool resultShown = false;
    QString winner, loser, method, round, sentence1, sentence2;
    QStringList judgesTotals;
    QStringList redMemo, blueMemo;
    QString commentaryLog;
    quint32 seedAfter = 0;
};

// Plays the bout on the fight screen: "Start Fight", then "Start New Round"
// for as long as it is offered, until the result form has been shown. The
// outcome is read as the result form comes up; the form is then answered by
// `answerResult`, or by finishResult. `betweenRounds` runs before each
// "Start New Round", as a player's clicks between the rounds.
BoutOutcome playBout(const std::function<void()>& answerResult = {},
                     const std::function<void()>& betweenRounds = {});

} // namespace testing
