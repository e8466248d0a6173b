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

    // Starting the bout and playing each further round.
    void FightbuttonClick();
    void StartRoundClick();

    // Whether "Start Fight" or "Start New Round" is still playing: their
    // waits let clicks on other forms through.
    bool roundInPlay() const { return roundsInPlay_ > 0; }
    // A bout begun and not finished with "Done", which alone enables the
    // visible "Start Fight" again; the player can leave one between rounds.
    bool boutLeftUnfinished() const;
    // The fight screen as "Done" leaves it, apart from the corner names.
    void clearBout();
    // A bout from its "Start Fight" until "Done" or until a new set-up gives
    // it up: its two fighters stay in their corners all that time.
    bool boutUnderWay() const { return roundInPlay() || boutLeftUnfinished(); }

    void SpeedButton971Click();
    void SpeedButton972Click();
    void SpeedButton973Click();
    void TimeBarMouseMove();
    void RedCornerLBDblClick();
    void BlueCornerLBDblClick();

protected:
    void layOut(const QSize& client) override;

private:
    // Marks a round in play for as long as it lives.
    class RoundInPlay {
    public:
        explicit RoundInPlay(TMainbar& screen) : screen_(screen) { ++screen_.roundsInPlay_; }
        ~RoundInPlay() { --screen_.roundsInPlay_; }
        RoundInPlay(const RoundInPlay&) = delete;
        RoundInPlay& operator=(const RoundInPlay&) = delete;

    private:
        TMainbar& screen_;
    };

    int roundsInPlay_ = 0;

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
