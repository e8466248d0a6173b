#include "fight/Fightset.h"

#include "database/data1.h"
#include "fight/Infight.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/colors.h"
#include "platform/messagebox.h"
#include "platform/random.h"

TFightSetup* FightSetup = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");
const QString emptyRedCorner = QStringLiteral("Red Corner");
const QString emptyBlueCorner = QStringLiteral("Blue Corner");

// The option boxes sit on the ring picture: a dark veil keeps their white
// captions readable whatever lies beneath.
const QColor veil{0, 0, 0, 170};

platform::GroupBox* optionBox(QWidget* parent, const QString& name, const QString& caption,
                              const QRect& place) {
    auto* box = platform::make<platform::GroupBox>(parent, name, place, caption);
    platform::setBackground(box, veil);
    platform::setFontColor(box, platform::colors::white);
    platform::setFontStyle(box, 9, true, fontFamily);
    return box;
}

platform::RadioButton* option(platform::GroupBox* box, const QString& name, const QString& caption,
                              int row) {
    auto* button = platform::make<platform::RadioButton>(
        box, name, QRect(10, 20 + row * 22, box->width() - 16, 20), caption);
    platform::setFontColor(button, platform::colors::white);
    // A white indicator with a black dot, as on any dialog, reads on the veil.
    platform::setIndicatorColors(button, platform::colors::white, platform::colors::black);
    platform::setFontStyle(button, 9, false, fontFamily);
    return button;
}

platform::SpeedButton97* wideButton(QWidget* parent, const QString& name, const QString& caption,
                                    int top) {
    auto* button =
        platform::make<platform::SpeedButton97>(parent, name, QRect(0, top, 612, 22), caption);
    platform::setFontStyle(button, 10, true, fontFamily);
    platform::setFontColor(button, platform::colors::white);
    platform::setBackground(button, veil);
    return button;
}

} // namespace

TFightSetup::TFightSetup() : platform::Form(QStringLiteral("FightSetup")) {
    setCaption(QStringLiteral("Find Fighter"));
    setClientSize(612, 335);
    setFixedFrame(true);
    setNoBorderIcons(true);
    setCentred(true);
    setColor(platform::colors::black);
    setFontFamily(fontFamily);

    Image1 = platform::make<platform::Image>(this, QStringLiteral("Image1"), QRect(0, 0, 612, 335));
    Image1->setStretch(true);

    Label6 =
        platform::makeLabel(this, QStringLiteral("Label6"), QRect(12, 14, 260, 30), emptyRedCorner,
                            {16, true, platform::colors::red, Qt::AlignRight | Qt::AlignVCenter});
    Label6->setHint(QStringLiteral("Choose Red Corner"));
    Label7 = platform::makeLabel(this, QStringLiteral("Label7"), QRect(272, 14, 68, 30),
                                 QStringLiteral("versus"),
                                 {10, false, platform::colors::white, Qt::AlignCenter});
    Label8 = platform::makeLabel(
        this, QStringLiteral("Label8"), QRect(340, 14, 260, 30), emptyBlueCorner,
        {16, true, platform::colors::blue, Qt::AlignLeft | Qt::AlignVCenter});
    Label8->setHint(QStringLiteral("Choose Blue Corner"));
    // The names are drawn on the dark crowd; a light edge lets the blue one read.
    for (platform::Label* name : {Label6, Label8})
        name->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 200); "
                                           "border-radius: 4px; padding: 0 6px;"));
    tournamentmode = platform::makeLabel(this, QStringLiteral("tournamentmode"),
                                         QRect(12, 48, 588, 20), QStringLiteral("Tournament Mode"),
                                         {10, true, platform::colors::white, Qt::AlignCenter});
    tournamentmode->hide();

    GroupBox1 = optionBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Number of Rounds"),
                          QRect(10, 182, 132, 94));
    Round10RB = option(GroupBox1, QStringLiteral("Round10RB"), QStringLiteral("10 Rounds"), 0);
    Round12RB = option(GroupBox1, QStringLiteral("Round12RB"), QStringLiteral("12 Rounds"), 1);
    Round15RB = option(GroupBox1, QStringLiteral("Round15RB"), QStringLiteral("15 Rounds"), 2);
    Round10RB->setChecked(true);

    GroupBox2 = optionBox(this, QStringLiteral("GroupBox2"), QStringLiteral("Fight Commentary"),
                          QRect(148, 182, 160, 94));
    RadioButton7 =
        option(GroupBox2, QStringLiteral("RadioButton7"), QStringLiteral("Normal Commentary"), 0);
    RadioButton8 =
        option(GroupBox2, QStringLiteral("RadioButton8"), QStringLiteral("Quick Fight"), 1);
    RadioButton3 =
        option(GroupBox2, QStringLiteral("RadioButton3"), QStringLiteral("Full Commentary"), 2);
    RadioButton8->setChecked(true);
    RadioButton7->onClick = [this] { RadioButton7Click(); };
    RadioButton8->onClick = [this] { RadioButton8Click(); };

    GroupBox3 = optionBox(this, QStringLiteral("GroupBox3"), QStringLiteral("Extra Commentary"),
                          QRect(314, 182, 154, 94));
    SummaryBtn =
        option(GroupBox3, QStringLiteral("SummaryBtn"), QStringLiteral("Round Summarizer"), 0);
    SummaryBtn->setEnabled(false);

    GroupBox4 = optionBox(this, QStringLiteral("GroupBox4"), QStringLiteral("Sound"),
                          QRect(474, 182, 128, 94));
    SoundOn = option(GroupBox4, QStringLiteral("SoundOn"), QStringLiteral("Fight Sound On"), 0);
    SoundOn->setEnabled(false);

    SpeedButton971 =
        wideButton(this, QStringLiteral("SpeedButton971"), QStringLiteral("Start Fight"), 286);
    SpeedButton971->onClick = [this] { SpeedButton971Click(); };
    SpeedButton972 = wideButton(this, QStringLiteral("SpeedButton972"),
                                QStringLiteral("Close Fight Setup"), 310);
    SpeedButton972->onClick = [this] { SpeedButton972Click(); };

    onShow = [this] { FormShow(); };
}

bool TFightSetup::CommentaryOn() const {
    return RadioButton3->isChecked() || RadioButton7->isChecked();
}

int TFightSetup::FightLength() const {
    if (Round15RB->isChecked())
        return 15;
    if (Round12RB->isChecked())
        return 12;
    return 10;
}

void TFightSetup::FormShow() {
    Image1->loadFromFile(QStringLiteral("15.bmp"));
}

void TFightSetup::SpeedButton971Click() {
    // A round's waits let this click through; a bout never starts inside another.
    if (Mainbar->roundInPlay()) {
        platform::showInformation(
            QStringLiteral("A round is still being fought. Start a new fight when it is over."));
        return;
    }
    Roundcard->RedPunchPercent->setProgress(50);
    Roundcard->BluePunchPercent->setProgress(50);
    Roundcard->PunchVolume->setProgress(50);
    Roundcard->Roundcontrolgauge->setProgress(50);
    Roundcard->fightcontrolgauge->setProgress(50);
    InFightStats->RedPunchPercent->setProgress(50);
    InFightStats->BluePunchPercent->setProgress(50);
    InFightStats->Gauge1->setProgress(50);
    InFightStats->Gauge2->setProgress(50);
    InFightStats->PunchVolume->setProgress(50);
    Mainbar->RoundLB->setCaption(QStringLiteral("0"));
    Roundcard->Label164->setCaption(QString());
    Roundcard->Label165->setCaption(QString());
    Roundcard->Label166->setCaption(QString());
    BitBtn1Click();
}

void TFightSetup::BitBtn1Click() {
    if (Label6->caption() == emptyRedCorner || Label8->caption() == emptyBlueCorner) {
        platform::showInformation(QStringLiteral("You have not selected any fighters"));
        return;
    }
    // A bout left between its rounds is dropped unrecorded; this one starts
    // on a fight screen as "Done" leaves it.
    if (Mainbar->boutLeftUnfinished())
        Mainbar->clearBout();
    Mainbar->readyBout();
    Mainbar->Fightbutton->setEnabled(true);
    Mainbar->ControlGauge->setProgress(50);
    DataModule1->Judges->open();
    FinalBell->Label3->setCaption(DrawJudge());
    FinalBell->Label4->setCaption(DrawJudge());
    FinalBell->Label5->setCaption(DrawJudge());
    Roundcard->showModal();
    Mainbar->SpeedButton973->setEnabled(true);
    FinalBell->OKBtn->setEnabled(true);
    Mainbar->StartRound->setEnabled(false);
    Mainbar->SpeedButton972->setEnabled(false);
}

void TFightSetup::SpeedButton972Click() {
    close();
}

void TFightSetup::RadioButton7Click() {
    SoundOn->setEnabled(true);
    SummaryBtn->setEnabled(true);
}

void TFightSetup::RadioButton8Click() {
    SoundOn->setEnabled(false);
    SummaryBtn->setEnabled(false);
    SoundOn->setChecked(false);
    SummaryBtn->setChecked(false);
}

QString DrawJudge() {
    int rowsForward = platform::random(70);
    while (rowsForward == 0)
        rowsForward = platform::random(70);
    platform::Table* judges = DataModule1->Judges;
    judges->first();
    judges->moveBy(rowsForward);
    // Past the end of a short table the judge comes from 25 rows back.
    if (judges->eof())
        judges->moveBy(-25);
    return judges->fieldByName(QStringLiteral("FullName")).asString();
}
