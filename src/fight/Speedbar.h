#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/mediaplayer.h"
#include "platform/timer.h"

class TMainbar : public platform::Form {
    Q_OBJECT
public:
    TMainbar();

    // Background and logo, loaded on every show.
    platform::Image* Image2 = nullptr;
    platform::Image* Image1 = nullptr;

    // The commentary line and the panel that shows it during a bout.
    platform::Panel* Panel1 = nullptr;
    platform::Label* Comment = nullptr;
    platform::Label* RedCornerLB = nullptr;
    platform::Label* BlueCornerLB = nullptr;
    // Plays the punch sounds; left closed when the machine has no audio.
    platform::MediaPlayer* MediaPlayer1 = nullptr;

    platform::Label* Label5 = nullptr;
    platform::Label* RoundLB = nullptr;
    platform::Label* RoundlengthLB = nullptr;
    platform::Gauge* Redenergy = nullptr;
    platform::Gauge* Blueenergy = nullptr;
    platform::Label* Label2 = nullptr;
    // The round clock in time units, 40 to a round.
    platform::ProgressBar* TimeBar = nullptr;
    platform::Label* Label19 = nullptr;
    // Who controls the round: above 50 red, below it blue.
    platform::Gauge* ControlGauge = nullptr;
    platform::SpeedButton97* SpeedButton971 = nullptr;
    platform::SpeedButton97* SpeedButton972 = nullptr;
    platform::SpeedButton97* SpeedButton973 = nullptr;

    // Hidden twins of the visible round buttons; the engine switches them.
    platform::SpeedButton97* Fightbutton = nullptr;
    platform::SpeedButton97* StartRound = nullptr;
    // The round clock as "mm:ss".
    platform::Label* RoundTimeLB = nullptr;
    // Each corner's knockdown lines.
    platform::Memo* RedMemo = nullptr;
    platform::Memo* BlueMemo = nullptr;

    // The corners' fight parameters, written as text by the corner loading.
    platform::Label* RCFSLB = nullptr;
    platform::Label* RCFBLB = nullptr;
    platform::Label* RHPLB = nullptr;
    platform::Label* RedPunchAcc = nullptr;
    platform::Label* RDEFLB = nullptr;
    platform::Label* RAGGLB = nullptr;
    platform::Label* RFRLB = nullptr;
    platform::Label* RKDR1LB = nullptr;
    platform::Label* RKORLB = nullptr;
    platform::Label* RENRLB = nullptr;
    platform::Label* RTKOLB = nullptr;
    platform::Label* RCHLB = nullptr;
    platform::Label* RCOLB = nullptr;
    platform::Label* RFNLB = nullptr;
    platform::Label* RKILB = nullptr;
    platform::Label* RKDR2LB = nullptr;
    platform::Label* BCFSLB = nullptr;
    platform::Label* BCFBLB = nullptr;
    platform::Label* BHPLB = nullptr;
    platform::Label* BluePunchAcc = nullptr;
    platform::Label* BDEFLB = nullptr;
    platform::Label* BAGGLB = nullptr;
    platform::Label* BFRLB = nullptr;
    platform::Label* BKDR1LB = nullptr;
    platform::Label* BKORLB = nullptr;
    platform::Label* BENRLB = nullptr;
    platform::Label* BTKOLB = nullptr;
    platform::Label* BCHLB = nullptr;
    platform::Label* BCOLB = nullptr;
    platform::Label* BFNLB = nullptr;
    platform::Label* BKILB = nullptr;
    platform::Label* BKDR2LB = nullptr;
    platform::Label* RFSLB = nullptr;
    platform::Label* BFSLB = nullptr;

    // Hidden read-outs the engine keeps up to date for each corner.
    platform::Panel* RedStatusLB = nullptr;
    platform::Panel* BlueStatusLB = nullptr;
    platform::Panel* RedpunchLB = nullptr;
    platform::Panel* BluePunchLB = nullptr;
    platform::Panel* RedDefPanel = nullptr;
    platform::Panel* BlueDefPanel = nullptr;
    platform::Panel* RedenergyLB = nullptr;
    platform::Panel* BlueEnergyLB = nullptr;
    platform::Panel* RedKOSLB = nullptr;
    platform::Panel* BlueKOSLB = nullptr;
    platform::Panel* RedPLPanel = nullptr;
    platform::Panel* BluePLPanel = nullptr;
    platform::Panel* RedPA = nullptr;
    platform::Panel* BluePA = nullptr;
    platform::Panel* Panel4 = nullptr;
    platform::Panel* Panel5 = nullptr;
    platform::Panel* Panel6 = nullptr;
    platform::Panel* Panel7 = nullptr;
    platform::Panel* Panel8 = nullptr;
    platform::Panel* Panel12 = nullptr;
    platform::Panel* Panel15 = nullptr;
    platform::Label* FightOverLB = nullptr;
    // The judges' running totals per corner.
    platform::GroupBox* GroupBox1 = nullptr;
    platform::Label* RJ1LB = nullptr;
    platform::Label* RJ2LB = nullptr;
    platform::Label* RJ3LB = nullptr;
    platform::GroupBox* GroupBox2 = nullptr;
    platform::Label* BJ1LB = nullptr;
    platform::Label* BJ2LB = nullptr;
    platform::Label* BJ3LB = nullptr;

    void FormCreate();
    void FormShow();

    // Waits `ms` milliseconds while the message loop keeps running.
    void Pause(int ms);
    void PauseTimerFired(platform::Timer* sender);

    // Where the bout on this screen stands. Its rounds, and the result form
    // opened at its end, run inside the click that started them, and their
    // waits let clicks on other forms through.
    enum class BoutStage { None, Ready, InRound, BetweenRounds, Result };
    BoutStage boutStage() const { return stage_; }

    // Starting the bout and playing each further round; each acts only on a
    // bout at the stage for it, so a bout is fought once, from its set-up.
    void FightbuttonClick();
    void StartRoundClick();

    // The set-up has started a bout with both corners loaded.
    void readyBout();
    // The bout is over: its result form comes up, modally.
    void showResult();
    // A round is being fought, or its result form is up.
    bool roundInPlay() const { return stage_ == BoutStage::InRound || stage_ == BoutStage::Result; }
    // A bout begun and not finished with "Done": the player can leave one
    // between rounds.
    bool boutLeftUnfinished() const { return stage_ == BoutStage::BetweenRounds; }
    // A bout from its "Start Fight" until "Done" or until it is given up: its
    // two fighters stay in their corners all that time.
    bool boutUnderWay() const { return roundInPlay() || boutLeftUnfinished(); }
    // The fight screen as "Done" leaves it, apart from the corner names.
    void clearBout();
    // Every fight form as "Done" leaves it: no bout, and both corners empty
    // on the fight forms and the main screen.
    void resetBout();
    // Drops the bout with nothing written: the forms are reset, and the card
    // and the fight screen leave the screen.
    void giveUpBout();

    void SpeedButton971Click();
    void SpeedButton972Click();
    void SpeedButton973Click();
    void TimeBarMouseMove();
    void RedCornerLBDblClick();
    void BlueCornerLBDblClick();

protected:
    void layOut(const QSize& client) override;

private:
    // Plays the steps of a bout's start or of a round. An error on the way
    // is reported and gives the bout up, so that the game goes on.
    void playGuarded(void (TMainbar::*steps)());
    void beginBout();
    void beginRound();

    BoutStage stage_ = BoutStage::None;

    void buildScoreboard();
    void buildCommentary();
    void buildConsole();
    void buildHiddenState();
    void placeScoreboard(const QSize& client);
    void placeCommentary(const QSize& client);
    void placeConsole(const QSize& client);
    void placeLogo();

    QSize client_;
};

extern TMainbar* Mainbar;
