// The fight screen's two ways into play: the start of a bout and the start
// of each later round.
#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/commentaryline.h"
#include "fight/fightstate.h"
#include "fight/roundcardunit.h"
#include "fight/roundloop.h"
#include "fight/roundrules.h"
#include "platform/application.h"
#include "platform/colors.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/random.h"

using fight::Fight;
using fight::Int8;
using fight::say;
using fight::showRatingText;
using fight::wait;

namespace {

using platform::text;

int read(const platform::Label* label) {
    return platform::strToInt(label->caption());
}

Int8 read8(const platform::Label* label) {
    return static_cast<Int8>(read(label));
}

// The corner-parameter labels of one corner, in the order they are read.
struct CornerLabels {
    platform::Label* boxing;
    platform::Label* slugging;
    platform::Label* power;
    platform::Label* ki;
    platform::Label* chin;
    platform::Label* kdr2;
    platform::Label* canvas;
    platform::Label* average;
    platform::Label* cuts;
    platform::Label* stoppage;
    platform::Label* aggression;
    platform::Label* stamina;
    platform::Label* defence;
    platform::Label* profile;
};

// Converts a corner's parameters in the fight start's order; the labels that
// the engine does not use are converted all the same, so a stale one fails.
void readCorner(const CornerLabels& labels, fight::CornerState& corner, bool red) {
    corner.Boxing = read8(labels.boxing);
    read8(labels.slugging);
    corner.Power = read8(labels.power);
    read8(labels.ki);
    corner.Chin = read8(labels.chin);
    read8(labels.kdr2);
    corner.Canvas = read8(labels.canvas);
    read8(labels.average);
    read8(labels.cuts);
    corner.Stoppage = read8(labels.stoppage);
    corner.Aggression = read8(labels.aggression);
    if (red) {
        Fight.Red.Accuracy = read(Mainbar->RedPunchAcc);
        Fight.Blue.Accuracy = read(Mainbar->BluePunchAcc);
    }
    corner.Stamina = static_cast<float>(read(labels.stamina));
    corner.Defence = read8(labels.defence);
    corner.PunchProfile = static_cast<fight::UInt8>(read(labels.profile));
}

void resetCorner(fight::CornerState& corner) {
    corner.RoundPoints = 0;
    corner.Misses = 0;
    corner.LandedRound = 0;
    corner.LandedTotal = 0;
    corner.KnockdownsRound = 0;
    corner.KnockdownsTotal = 0;
    corner.Cards = 0;
}

void introduce() {
    if (FightSetup->Round10RB->isChecked())
        say(QStringLiteral("Ladies and Gentleman..We have a ten round contest"));
    wait(3000);
    if (FightSetup->Round12RB->isChecked())
        say(QStringLiteral("Ladies and Gentleman..We have a twelve round championship contest"));
    wait(3000);
    say(QStringLiteral("Fighting out of the red corner, "));
    wait(3000);
    say(QStringLiteral("He comes to the ring with a record of ") + Roundcard->Label8->caption() +
        QStringLiteral(" fights, ") + Roundcard->Label9->caption() + QStringLiteral(" wins with ") +
        Roundcard->Label13->caption() + QStringLiteral(" coming by way of KO"));
    wait(3000);
    say(QStringLiteral("Introducing to you...."));
    wait(3000);
    say(Mainbar->RedCornerLB->caption());
    wait(3000);
    say(QStringLiteral("In the blue corner tonight..."));
    wait(3000);
    say(QStringLiteral("We have a fighter who comes to the ring having had ") +
        Roundcard->Label84->caption() + QStringLiteral(" fights, with ") +
        Roundcard->Label83->caption() + QStringLiteral(" wins, with ") +
        Roundcard->Label79->caption() + QStringLiteral(" by KO"));
    wait(3000);
    say(QStringLiteral("Introducing to you....."));
    wait(3000);
    say(Mainbar->BlueCornerLB->caption());
    wait(3000);
    say(QStringLiteral("The judges for the fight are ") + FinalBell->Label3->caption() +
        QStringLiteral(", ") + FinalBell->Label4->caption() + QStringLiteral(" and ") +
        FinalBell->Label5->caption());
    wait(2000);
    say(QStringLiteral("Seconds Out - Round ") + Mainbar->RoundLB->caption());
    wait(2000);
    say(QString());
}

} // namespace

void TMainbar::FightbuttonClick() {
    if (stage_ == BoutStage::Ready)
        playGuarded(&TMainbar::beginBout);
}

void TMainbar::StartRoundClick() {
    if (stage_ == BoutStage::BetweenRounds)
        playGuarded(&TMainbar::beginRound);
}

void TMainbar::playGuarded(void (TMainbar::*steps)()) {
    stage_ = BoutStage::InRound;
    try {
        (this->*steps)();
    } catch (const std::exception& error) {
        // A bout whose corners cannot be read stays set up, to be started again.
        if (stage_ == BoutStage::Ready)
            throw;
        platform::Application::instance().handleException(error);
        giveUpBout();
        return;
    }
    // A bout decided in this round is over once its result form has gone.
    if (stage_ == BoutStage::InRound)
        stage_ = BoutStage::BetweenRounds;
}

void TMainbar::beginBout() {
    SpeedButton973->setEnabled(false);
    ControlGauge->setProgress(50);
    TimeBar->setPosition(0);
    FightOverLB->setCaption(QString());
    Panel1->show();
    Fightbutton->setEnabled(false);
    SpeedButton971->setEnabled(false);
    StartRound->setEnabled(false);
    SpeedButton972->setEnabled(false);
    if (RedCornerLB->caption() == QLatin1String("Red Corner"))
        Fightbutton->setEnabled(true);
    if (BlueCornerLB->caption() == QLatin1String("Blue Corner"))
        Fightbutton->setEnabled(true);

    for (platform::Label* total :
         {FinalBell->RJ1Score, FinalBell->RJ2Score, FinalBell->RJ3Score, FinalBell->BJ1Score,
          FinalBell->BJ2Score, FinalBell->BJ3Score, RJ1LB, RJ2LB, RJ3LB, BJ1LB, BJ2LB, BJ3LB})
        total->setCaption(QStringLiteral("0"));

    Fight.RoundNumber = 1;
    RoundLB->setCaption(QStringLiteral("1"));
    Fight.RoundClock = 0;
    resetCorner(Fight.Red);
    resetCorner(Fight.Blue);

    for (platform::Label* counter :
         {InFightStats->Label13, InFightStats->Label17, InFightStats->RedCompleteTotal,
          InFightStats->BlueCompletetotal, InFightStats->RedTotalLB, InFightStats->BlueTotalLB,
          InFightStats->Label16, InFightStats->Label22, InFightStats->Label23,
          InFightStats->Label24, InFightStats->RedRoundTotalLB, InFightStats->BlueRoundTotalLB})
        counter->setCaption(QStringLiteral("0"));

    Roundcard->RCgauge->setCaption(QStringLiteral("0"));
    Roundcard->Label164->setCaption(QStringLiteral("Natural"));

    try {
        readCorner({RCFBLB, RCFSLB, RHPLB, RKILB, RKDR1LB, RKDR2LB, RKORLB, RCOLB, RCHLB, RTKOLB,
                    RAGGLB, RENRLB, RDEFLB, RFNLB},
                   Fight.Red, true);
        readCorner({BCFBLB, BCFSLB, BHPLB, BKILB, BKDR1LB, BKDR2LB, BKORLB, BCOLB, BCHLB, BTKOLB,
                    BAGGLB, BENRLB, BDEFLB, BFNLB},
                   Fight.Blue, false);
    } catch (const platform::ConvertError&) {
        // A corner that was never fully loaded: the bout cannot start, but the
        // player can look at the card or press "Start Fight" again.
        SpeedButton971->setEnabled(true);
        Fightbutton->setEnabled(true);
        SpeedButton973->setEnabled(true);
        stage_ = BoutStage::Ready;
        throw;
    }

    Fight.FightOver = 0;

    showRatingText(RedpunchLB, textFor(fight::punchPowerTexts, Fight.Red.Power));
    showRatingText(BluePunchLB, textFor(fight::punchPowerTexts, Fight.Blue.Power));
    Fight.Red.Control = Fight.Red.Boxing;
    Fight.Blue.Control = Fight.Blue.Boxing;
    showRatingText(RedStatusLB, textFor(fight::fighterStatusTexts, Fight.Red.Control));
    showRatingText(BlueStatusLB, textFor(fight::fighterStatusTexts, Fight.Blue.Control));
    showRatingText(RedDefPanel, textFor(fight::defenceTexts, Fight.Red.Defence));
    showRatingText(BlueDefPanel, textFor(fight::defenceTexts, Fight.Blue.Defence));

    const int length = FightSetup->FightLength();
    for (fight::CornerState* corner : {&Fight.Red, &Fight.Blue}) {
        corner->Stamina = fight::scaledStamina(static_cast<fight::Int32>(corner->Stamina), length);
        corner->Energy = static_cast<fight::Int32>(corner->Stamina);
    }
    Redenergy->setMaxValue(Fight.Red.Energy);
    Redenergy->setProgress(Fight.Red.Energy);
    Blueenergy->setMaxValue(Fight.Blue.Energy);
    Blueenergy->setProgress(Fight.Blue.Energy);

    RoundlengthLB->setCaption(QString::number(length) + QStringLiteral(" Round Fight"));
    FinalBell->Label1->setCaption(RedCornerLB->caption());
    FinalBell->Label2->setCaption(BlueCornerLB->caption());

    const auto [red, blue] = fight::normaliseControl(Fight.Red.Control, Fight.Blue.Control);
    Fight.Red.Control = red;
    Fight.Blue.Control = blue;

    if (Fight.Red.Aggression > Fight.Blue.Aggression) {
        fight::add(Fight.Red.RoundPoints, 2);
        Fight.Attacker = 'R';
    } else if (Fight.Red.Aggression < Fight.Blue.Aggression) {
        fight::add(Fight.Blue.RoundPoints, 2);
        Fight.Attacker = 'B';
    } else {
        Fight.Attacker = platform::random(2) == 0 ? 'R' : 'B';
    }

    platform::setFontColor(Comment, platform::colors::white);
    introduce();
    fight::PlayRound();
}

void TMainbar::beginRound() {
    SpeedButton973->setEnabled(false);
    SpeedButton972->setEnabled(false);
    ControlGauge->setProgress(50);
    TimeBar->setPosition(0);

    Fight.Red.KnockdownsRound = 0;
    Fight.Blue.KnockdownsRound = 0;
    Fight.Red.LandedRound = 0;
    RedPLPanel->setCaption(QStringLiteral("0"));
    Fight.Blue.LandedRound = 0;
    BluePLPanel->setCaption(QStringLiteral("0"));

    say(QString());
    StartRound->setEnabled(false);

    for (platform::Label* counter :
         {InFightStats->RedRoundTotalLB, InFightStats->BlueRoundTotalLB, InFightStats->Label13,
          InFightStats->Label17, InFightStats->Label16, InFightStats->Label23})
        counter->setCaption(QStringLiteral("0"));

    const QString strategy = Roundcard->Label164->caption();
    if (strategy == QLatin1String("Going for Knockout")) {
        fight::add(Fight.Red.Power, 3);
        Fight.Red.Energy -= 15;
        fight::add(Fight.Red.Defence, 3);
    } else if (strategy == QLatin1String("Jab and Move")) {
        fight::add(Fight.Red.Defence, -1);
        fight::add(Fight.Red.Aggression, -2);
    } else if (strategy == QLatin1String("Covering Up")) {
        fight::add(Fight.Red.Defence, -2);
        fight::add(Fight.Red.Aggression, -2);
        fight::add(Fight.Blue.Control, 1);
    }

    if (Fight.Red.Aggression > Fight.Blue.Aggression)
        fight::add(Fight.Red.RoundPoints, 1);
    else if (Fight.Red.Aggression < Fight.Blue.Aggression)
        fight::add(Fight.Blue.RoundPoints, 1);

    RoundLB->setCaption(QString::number(Fight.RoundNumber));
    say(QStringLiteral("Seconds Out - Round ") + RoundLB->caption());
    wait(4000);
    say(QString());
    fight::PlayRound();
}
