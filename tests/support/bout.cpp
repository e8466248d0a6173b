#include "support/bout.h"

#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/random.h"
#include "shell/Main.h"
#include "support/gamefixture.h"

#include <QEvent>
#include <QTimer>

namespace testing {

bool startFightClosingTheCard() {
    bool cardWasModal = false;
    // Owned here, so that it never fires after a start that opened no card.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&cardWasModal] {
        cardWasModal = Roundcard->isVisible() && Roundcard->isModal();
        if (Roundcard->isVisible())
            Roundcard->close();
    });
    closer.start(0);
    click(FightSetup, QStringLiteral("SpeedButton971"));
    return cardWasModal;
}

bool setUpBout(int redRow, int blueRow) {
    MainScreen->fightergrid->selectRow(redRow);
    click(MainScreen, QStringLiteral("SpeedButton971"));
    MainScreen->fightergrid->selectRow(blueRow);
    click(MainScreen, QStringLiteral("SpeedButton9714"));
    click(MainScreen, QStringLiteral("SpeedButton9716"));
    return startFightClosingTheCard() && Mainbar->isVisible();
}

void finishResult() {
    if (FinalBell->SpeedButton2->isEnabled())
        click(FinalBell, QStringLiteral("SpeedButton2"));
    click(FinalBell, QStringLiteral("OKBtn"));
}

ResultAnswerer::ResultAnswerer(std::function<void()> answer) : answer_(std::move(answer)) {
    FinalBell->installEventFilter(this);
}

ResultAnswerer::~ResultAnswerer() {
    if (FinalBell != nullptr)
        FinalBell->removeEventFilter(this);
}

bool ResultAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FinalBell && event->type() == QEvent::Show) {
        ++timesShown_;
        // The form is answered once the game waits on it, as a player would.
        QTimer::singleShot(0, this, [this] {
            if (!FinalBell->isVisible())
                return;
            if (answer_)
                answer_();
            else
                finishResult();
        });
    }
    return false;
}

BoutOutcome playBout(const std::function<void()>& answerResult,
                     const std::function<void()>& betweenRounds) {
    BoutOutcome outcome;
    // Every line said on the commentary line, in order.
    const QMetaObject::Connection listener = QObject::connect(
        Mainbar->Comment, &platform::Label::captionChanged, [&outcome](const QString& line) {
            if (!line.isEmpty())
                outcome.commentaryLog += line + QLatin1Char('\n');
        });
    const ResultAnswerer answerer([&outcome, &answerResult] {
        outcome.resultShown = true;
        outcome.winner = FinalBell->WinnerLB->caption();
        outcome.loser = FinalBell->LoserLB->caption();
        outcome.method = FinalBell->ByLB->caption();
        outcome.round = FinalBell->RoundLB->caption();
        outcome.sentence1 = FinalBell->FIGHTENDRESULT->caption();
        outcome.sentence2 = FinalBell->FIGHTENDRESULT2->caption();
        for (const platform::Label* total :
             {FinalBell->RJ1Score, FinalBell->BJ1Score, FinalBell->RJ2Score, FinalBell->BJ2Score,
              FinalBell->RJ3Score, FinalBell->BJ3Score})
            outcome.judgesTotals << total->caption();
        outcome.redMemo = Mainbar->RedMemo->lines();
        outcome.blueMemo = Mainbar->BlueMemo->lines();
        if (answerResult)
            answerResult();
        else
            finishResult();
    });
    click(Mainbar, QStringLiteral("SpeedButton971"));
    outcome.roundsStarted = 1;
    while (!outcome.resultShown && Mainbar->SpeedButton972->isEnabled() &&
           outcome.roundsStarted < 20) {
        if (betweenRounds)
            betweenRounds();
        click(Mainbar, QStringLiteral("SpeedButton972"));
        ++outcome.roundsStarted;
    }
    QObject::disconnect(listener);
    outcome.seedAfter = platform::randSeed();
    return outcome;
}

} // namespace testing
