/*
 * Builds and runs the fight screen. It is laid out for 1024 x 740 and scaled to whatever client
 * area it gets; the controls are made with empty rectangles and layOut places them. Hidden labels,
 * panels and memos carry the engine's values between steps, and are filled from member-pointer
 * tables. A bout moves from None to Ready (readyBout), then to Result (showResult, which puts up
 * FinalBell). resetBout returns it to None: it clears the console, restores the corner captions,
 * makes the set-up screen need both corners again, and refreshes the main screen. Pause blocks on
 * a timer that switches itself off when it fires.
 */
#include "fight/Speedbar.h"

#include "fight/fightstate.h"

#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/roundcardunit.h"
#include "platform/application.h"
#include "platform/colors.h"
#include "platform/errors.h"
#include "platform/messagebox.h"
#include "shell/Main.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

// The one fight screen other forms reach. The result form's Done button calls resetBout on it and
// then closes it.
TMainbar* Mainbar = nullptr;

namespace fight {
// The bout's shared state, defined here in the fight namespace.
FightState Fight;
}

namespace {

const QString fontFamily = QStringLiteral("Arial");

// The boxes of the bottom console sit on the ring picture: a dark veil keeps
// their white captions readable whatever lies beneath.
const QColor veil{0, 0, 0, 170};

// The screen is laid out for 1024 x 740 and scaled to the client area it
// gets, so that it fills larger screens instead of huddling in a corner.
constexpr int logoSize = 120;

// Takes the smaller of the width and height ratios, so the design never overflows in either
// direction, and keeps it within 0.78 to 1.6. For 1280 x 800 that is min(1.25, 1.081), so 1.081.
// For 640 x 480 it is min(0.625, 0.649), which is clamped up to 0.78, so the layout is then larger
// than the client area.
class Scale {
public:
    explicit Scale(const QSize& client)
        : factor_(
              std::clamp(std::min(client.width() / 1024.0, client.height() / 740.0), 0.78, 1.6)) {}
    // Rounds to the nearest pixel. At a factor of 1.081, px(16) is lround(17.3), giving 17, and
    // px(21) is lround(22.7), giving 23.
    int operator()(int value) const { return static_cast<int>(std::lround(value * factor_)); }

private:
    double factor_;
};

// Makes a bold label at a fixed point size. The place-functions rescale this size later through
// setFontStyle for the screen's labels.
platform::Label* textLabel(QWidget* parent, const QString& name, const QRect& place,
                           const QString& caption, int pointSize, const QColor& colour,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    // The family comes from the form, which every label inherits.
    return platform::makeLabel(parent, name, place, caption, {pointSize, true, colour, alignment});
}

// A hidden label or panel that only carries text between the engine's steps.
constexpr QRect storePlace{0, 0, 60, 16};

// Keeps makeLabel's default styling, because the text is never seen.
platform::Label* storeLabel(QWidget* parent, const QString& name, const QString& caption) {
    platform::Label* label = platform::makeLabel(parent, name, storePlace, caption);
    label->hide();
    return label;
}

// The colour matters only for the read-outs, which are red or blue per corner. The caption panels
// pass black.
platform::Panel* storePanel(QWidget* parent, const QString& name, const QString& caption,
                            const QColor& colour) {
    auto* panel = platform::make<platform::Panel>(parent, name, storePlace, caption);
    platform::setFontColor(panel, colour);
    panel->hide();
    return panel;
}

// Comes with an empty rectangle. placeConsole sets its place and sets its font again at px(14), so
// the point size given here lasts only until the first layout.
platform::SpeedButton97* roundButton(QWidget* parent, const QString& name, const QString& caption,
                                     int pointSize) {
    auto* button = platform::make<platform::SpeedButton97>(parent, name, QRect(), caption);
    platform::setFontStyle(button, pointSize, true, fontFamily);
    platform::setFontColor(button, platform::colors::white);
    platform::setBackground(button, veil);
    return button;
}

// Read-only and disabled, so the player cannot type into a corner's knockdown log. It starts with
// one empty line and is emptied by clearBout.
platform::Memo* knockdownMemo(QWidget* parent, const QString& name) {
    auto* memo = platform::make<platform::Memo>(parent, name, QRect(0, 0, 200, 80));
    memo->setReadOnly(true);
    memo->setEnabled(false);
    platform::setBackground(memo, platform::colors::black);
    platform::setFontColor(memo, platform::colors::white);
    memo->setLines({QString()});
    memo->hide();
    return memo;
}

// The corner parameters with the captions they carry until a fighter is loaded.
struct CornerParameter {
    // A pointer to the TMainbar member that the made label is stored in. It lets buildHiddenState
    // fill every field with one loop.
    platform::Label* TMainbar::*label;
    const char* name;
    const char* caption;
};

// Sixteen parameters per corner, red first and then blue, plus RFS and BFS. The size must stay
// equal to the number of entries. Most captions are the name without "LB"; the punch-accuracy pair
// carry RPL and BPL instead.
constexpr std::array<CornerParameter, 34> cornerParameters{{
    {&TMainbar::RCFSLB, "RCFSLB", "RCFS"}, {&TMainbar::RCFBLB, "RCFBLB", "RCFB"},
    {&TMainbar::RHPLB, "RHPLB", "RHP"},    {&TMainbar::RedPunchAcc, "RedPunchAcc", "RPL"},
    {&TMainbar::RDEFLB, "RDEFLB", "RDEF"}, {&TMainbar::RAGGLB, "RAGGLB", "RAGG"},
    {&TMainbar::RFRLB, "RFRLB", "RFR"},    {&TMainbar::RKDR1LB, "RKDR1LB", "RKDR1"},
    {&TMainbar::RKORLB, "RKORLB", "RKOR"}, {&TMainbar::RENRLB, "RENRLB", "RENR"},
    {&TMainbar::RTKOLB, "RTKOLB", "RTKO"}, {&TMainbar::RCHLB, "RCHLB", "RCH"},
    {&TMainbar::RCOLB, "RCOLB", "RCO"},    {&TMainbar::RFNLB, "RFNLB", "RFN"},
    {&TMainbar::RKILB, "RKILB", "RKI"},    {&TMainbar::RKDR2LB, "RKDR2LB", "RKDR2"},
    {&TMainbar::BCFSLB, "BCFSLB", "BCFS"}, {&TMainbar::BCFBLB, "BCFBLB", "BCFB"},
    {&TMainbar::BHPLB, "BHPLB", "BHP"},    {&TMainbar::BluePunchAcc, "BluePunchAcc", "BPL"},
    {&TMainbar::BDEFLB, "BDEFLB", "BDEF"}, {&TMainbar::BAGGLB, "BAGGLB", "BAGG"},
    {&TMainbar::BFRLB, "BFRLB", "BFR"},    {&TMainbar::BKDR1LB, "BKDR1LB", "BKDR1"},
    {&TMainbar::BKORLB, "BKORLB", "BKOR"}, {&TMainbar::BENRLB, "BENRLB", "BENR"},
    {&TMainbar::BTKOLB, "BTKOLB", "BTKO"}, {&TMainbar::BCHLB, "BCHLB", "BCH"},
    {&TMainbar::BCOLB, "BCOLB", "BCO"},    {&TMainbar::BFNLB, "BFNLB", "BFN"},
    {&TMainbar::BKILB, "BKILB", "BKI"},    {&TMainbar::BKDR2LB, "BKDR2LB", "BKDR2"},
    {&TMainbar::RFSLB, "RFSLB", "RFS"},    {&TMainbar::BFSLB, "BFSLB", "BFS"},
}};

// The engine's read-outs per corner, in the corner's colour.
struct ReadOut {
    // Chooses the panel's font colour: red when set, blue otherwise.
    platform::Panel* TMainbar::*panel;
    const char* name;
    bool red;
};

// Each red read-out is followed by its blue partner.
constexpr std::array<ReadOut, 14> readOuts{{
    {&TMainbar::RedStatusLB, "RedStatusLB", true},
    {&TMainbar::BlueStatusLB, "BlueStatusLB", false},
    {&TMainbar::RedpunchLB, "RedpunchLB", true},
    {&TMainbar::BluePunchLB, "BluePunchLB", false},
    {&TMainbar::RedDefPanel, "RedDefPanel", true},
    {&TMainbar::BlueDefPanel, "BlueDefPanel", false},
    {&TMainbar::RedenergyLB, "RedenergyLB", true},
    {&TMainbar::BlueEnergyLB, "BlueEnergyLB", false},
    {&TMainbar::RedKOSLB, "RedKOSLB", true},
    {&TMainbar::BlueKOSLB, "BlueKOSLB", false},
    {&TMainbar::RedPLPanel, "RedPLPanel", true},
    {&TMainbar::BluePLPanel, "BluePLPanel", false},
    {&TMainbar::RedPA, "RedPA", true},
    {&TMainbar::BluePA, "BluePA", false},
}};

// Panels that keep a fixed caption, made with a black font.
struct CaptionPanel {
    platform::Panel* TMainbar::*panel;
    const char* name;
    const char* caption;
};

constexpr std::array<CaptionPanel, 7> captionPanels{{
    {&TMainbar::Panel4, "Panel4", "Punch Power"},
    {&TMainbar::Panel5, "Panel5", "Energy"},
    {&TMainbar::Panel6, "Panel6", "Defensive Qualities"},
    {&TMainbar::Panel7, "Panel7", "Knockdown"},
    {&TMainbar::Panel8, "Panel8", "Fighter Status"},
    {&TMainbar::Panel12, "Panel12", "Punch Accuracy"},
    {&TMainbar::Panel15, "Panel15", "Connecting Punches"},
}};

} // namespace

TMainbar::TMainbar() : platform::Form(QStringLiteral("Mainbar")) {
    setCaption(QStringLiteral("Fight Time"));
    // Maximised, so the client area is what the window manager leaves, and layOut scales to that.
    setMaximised(true);
    setFixedFrame(true);
    setNoBorderIcons(true);
    setColor(platform::colors::silver);
    setFontFamily(fontFamily);

    // Made first so that everything else is drawn over it.
    Image2 = platform::make<platform::Image>(this, QStringLiteral("Image2"), QRect());
    Image2->setStretch(true);

    // Each builder makes its controls with empty rectangles. layOut must come after all of them,
    // because it places every control and sets client_, which placeLogo reads.
    buildScoreboard();
    buildCommentary();
    buildConsole();
    buildHiddenState();
    layOut(size());

    MediaPlayer1 = new platform::MediaPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    // Without a wave-audio device the bouts are fought in silence rather
    // than the game refusing to start.
    try {
        MediaPlayer1->openDevice();
    } catch (const platform::DeviceError&) {
        // Only a DeviceError is caught here. Any other failure from openDevice leaves the
        // constructor.
        platform::showMessage(platform::MessageKind::Warning,
                              platform::Application::instance().title(),
                              QStringLiteral("No audio device could be opened, so the punch "
                                             "sounds are off. The game plays on silently."));
    }

    // FormCreate blocks for a second on Pause, showing the title line in the commentary.
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
}

// The screen is laid out for the client area it is given: what the window
// manager leaves of the screen once it has maximised it.
void TMainbar::layOut(const QSize& client) {
    // The base class lays out first. client_ is stored before placeLogo, which takes its corner
    // from it.
    platform::Form::layOut(client);
    client_ = client;
    // The ring picture fills the whole client area behind everything else.
    Image2->setGeometry(QRect(QPoint(0, 0), client_));
    placeScoreboard(client_);
    placeCommentary(client_);
    placeConsole(client_);
    placeLogo();
}

// The names and energy of both corners on either side, the round in the middle.
void TMainbar::buildScoreboard() {
    // The names stand on a light plate: the blue one would sink into the dark crowd.
    const QString plate = QStringLiteral("background: rgba(255, 255, 255, 215); "
                                         "border-radius: 5px; padding: 0 8px;");
    // Placed and sized by placeScoreboard. Its auto-size is off, so the name keeps the plate's
    // width whatever its length.
    RedCornerLB = platform::make<platform::Label>(this, QStringLiteral("RedCornerLB"), QRect(),
                                                  QStringLiteral("Red Corner"));
    RedCornerLB->setAutoSize(false);
    RedCornerLB->setHint(QStringLiteral("Red Corner"));
    platform::setFontColor(RedCornerLB, platform::colors::red);
    RedCornerLB->setStyleSheet(plate);
    // The handler is empty, so double-clicking a name does nothing.
    RedCornerLB->onDblClick = [this] { RedCornerLBDblClick(); };

    BlueCornerLB = platform::make<platform::Label>(this, QStringLiteral("BlueCornerLB"), QRect(),
                                                   QStringLiteral("Blue Corner"));
    BlueCornerLB->setAutoSize(false);
    BlueCornerLB->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BlueCornerLB->setHint(QStringLiteral("Blue Corner"));
    platform::setFontColor(BlueCornerLB, platform::colors::blue);
    BlueCornerLB->setStyleSheet(plate);
    BlueCornerLB->onDblClick = [this] { BlueCornerLBDblClick(); };

    // The gauges start at half. FormShow sets both to 100 of 100 before a bout.
    auto energyGauge = [this](const QString& name, const QColor& bar) {
        auto* gauge = platform::make<platform::Gauge>(this, name, QRect());
        gauge->setForeColor(bar);
        gauge->setBackColor(platform::colors::white);
        gauge->setProgress(50);
        return gauge;
    };
    Redenergy = energyGauge(QStringLiteral("Redenergy"), platform::colors::red);
    Blueenergy = energyGauge(QStringLiteral("Blueenergy"), platform::colors::blue);

    Label5 = textLabel(this, QStringLiteral("Label5"), QRect(), QStringLiteral("Round"), 15,
                       platform::colors::white, Qt::AlignCenter);
    RoundLB = textLabel(this, QStringLiteral("RoundLB"), QRect(), QString(), 50,
                        platform::colors::white, Qt::AlignCenter);
    RoundlengthLB = textLabel(this, QStringLiteral("RoundlengthLB"), QRect(), QString(), 12,
                              platform::colors::white, Qt::AlignCenter);
}

// At 1024 x 740 (factor 1), the centre block is 210 wide at x 407, and each name is 407 - 16 - 14
// = 377 wide. The blue name starts at 631 and ends at 1008, mirroring the red one, with a 14-pixel
// gap on each side of the centre.
void TMainbar::placeScoreboard(const QSize& client) {
    const Scale px(client);
    const int margin = px(16);
    const int centreWidth = px(210);
    const int centreLeft = (client.width() - centreWidth) / 2;
    const int nameWidth = centreLeft - margin - px(14);
    const int blueLeft = client.width() - margin - nameWidth;

    RedCornerLB->setGeometry(margin, px(14), nameWidth, px(42));
    platform::setFontStyle(RedCornerLB, px(21), true, fontFamily);
    BlueCornerLB->setGeometry(blueLeft, px(14), nameWidth, px(42));
    platform::setFontStyle(BlueCornerLB, px(21), true, fontFamily);

    Redenergy->setGeometry(margin, px(64), nameWidth, px(28));
    Blueenergy->setGeometry(blueLeft, px(64), nameWidth, px(28));
    // The gauges' percentage text follows the scale as well.
    for (platform::Gauge* gauge : {Redenergy, Blueenergy})
        platform::setFontStyle(gauge, px(12), true, fontFamily);

    Label5->setGeometry(centreLeft, px(6), centreWidth, px(26));
    platform::setFontStyle(Label5, px(15), true);
    RoundLB->setGeometry(centreLeft, px(30), centreWidth, px(76));
    platform::setFontStyle(RoundLB, px(50), true);
    RoundlengthLB->setGeometry(centreLeft, px(106), centreWidth, px(24));
    platform::setFontStyle(RoundlengthLB, px(12), true);
}

void TMainbar::buildCommentary() {
    // The panel is hidden until a bout shows commentary. clearBout hides it again.
    Panel1 = platform::make<platform::Panel>(this, QStringLiteral("Panel1"), QRect());
    Panel1->setBevel(false);
    platform::setBackground(Panel1, platform::colors::silver);
    // A child of Panel1, so its geometry is relative to the panel.
    Comment = platform::make<platform::Label>(Panel1, QStringLiteral("Comment"), QRect(),
                                              QStringLiteral("Comment"));
    Comment->setAutoSize(false);
    Comment->setAlignment(Qt::AlignCenter);
    Comment->setWordWrap(true);
    platform::setFontColor(Comment, platform::colors::white);
    // A dark edge keeps the white lines of the fight start legible on silver.
    Comment->setShadow(QColor(0, 0, 0, 200), QPointF(1.5, 1.5), 3);
    Panel1->hide();
}

// At factor 1 the panel is 992 x 78 at (16, 142). The comment is inset by 12 on each side, giving
// a width of 968.
void TMainbar::placeCommentary(const QSize& client) {
    const Scale px(client);
    const int margin = px(16);
    Panel1->setGeometry(margin, px(142), client.width() - 2 * margin, px(78));
    Comment->setGeometry(px(12), 0, Panel1->width() - px(24), Panel1->height());
    platform::setFontStyle(Comment, px(17), true, fontFamily);
}

// The aggressor gauge, the round clock and the round buttons along the bottom,
// beside the logo.
void TMainbar::buildConsole() {
    Label19 = textLabel(this, QStringLiteral("Label19"), QRect(), QStringLiteral("Aggressor"), 12,
                        platform::colors::white, Qt::AlignCenter);
    Label19->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 170);"));
    ControlGauge = platform::make<platform::Gauge>(this, QStringLiteral("ControlGauge"), QRect());
    // Its text is hidden, so only the red-against-blue split of the bar shows who is pressing.
    ControlGauge->setShowText(false);
    ControlGauge->setForeColor(platform::colors::red);
    ControlGauge->setBackColor(platform::colors::blue);
    ControlGauge->setProgress(50);

    Label2 = textLabel(this, QStringLiteral("Label2"), QRect(), QStringLiteral("Time Elapsed"), 12,
                       platform::colors::white, Qt::AlignCenter);
    Label2->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 170);"));
    TimeBar = platform::make<platform::ProgressBar>(this, QStringLiteral("TimeBar"), QRect());
    TimeBar->setMin(0);
    TimeBar->setMax(40);
    TimeBar->setPosition(0);
    TimeBar->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid "
                                          "black; } QProgressBar::chunk { background: #c8a000; }"));
    // The hint is rebuilt from RoundTimeLB each time the pointer moves over the bar.
    TimeBar->onMouseMove = [this] { TimeBarMouseMove(); };

    SpeedButton971 =
        roundButton(this, QStringLiteral("SpeedButton971"), QStringLiteral("Start Fight"), 14);
    // The visible buttons forward to the hidden Fightbutton and StartRound handlers, so both
    // routes run the same code.
    SpeedButton971->onClick = [this] { SpeedButton971Click(); };
    SpeedButton972 =
        roundButton(this, QStringLiteral("SpeedButton972"), QStringLiteral("Start New Round"), 14);
    SpeedButton972->onClick = [this] { SpeedButton972Click(); };
    SpeedButton973 =
        roundButton(this, QStringLiteral("SpeedButton973"), QStringLiteral("Fight Details"), 14);
    SpeedButton973->onClick = [this] { SpeedButton973Click(); };

    // Made at logoSize. The loaded picture decides its final size, and placeLogo places it.
    Image1 = platform::make<platform::Image>(this, QStringLiteral("Image1"),
                                             QRect(0, 0, logoSize, logoSize));
}

// At 1024 x 740 the console is 1024 - 32 - 120 - 20 = 852 wide. logoSize is not scaled, so the gap
// beside the logo depends on it. The bars are 696 wide from x 172, and the top row is at 740 - 16
// - 44 - 12 - 56 - 8 = 604. The buttons sit at 680 and are 44 high, ending at 724, which is 740
// minus the margin.
void TMainbar::placeConsole(const QSize& client) {
    const Scale px(client);
    const int margin = px(16);
    const int width = client.width() - 2 * margin - logoSize - px(20);
    const int captionWidth = px(150);
    const int barLeft = margin + captionWidth + px(6);
    const int barWidth = width - captionWidth - px(6);
    const int rowHeight = px(28);
    const int top = client.height() - margin - px(44) - px(12) - 2 * rowHeight - px(8);

    Label19->setGeometry(margin, top, captionWidth, rowHeight);
    platform::setFontStyle(Label19, px(12), true);
    ControlGauge->setGeometry(barLeft, top, barWidth, rowHeight);

    const int clockTop = top + rowHeight + px(8);
    Label2->setGeometry(margin, clockTop, captionWidth, rowHeight);
    platform::setFontStyle(Label2, px(12), true);
    TimeBar->setGeometry(barLeft, clockTop, barWidth, rowHeight);

    const int buttonTop = clockTop + rowHeight + px(12);
    const int gap = px(10);
    // Two gaps divide three buttons. At factor 1 that is (852 - 20) / 3 = 277 each.
    const int buttonWidth = (width - 2 * gap) / 3;
    const int buttonHeight = px(44);
    int column = 0;
    for (platform::SpeedButton97* button : {SpeedButton971, SpeedButton972, SpeedButton973}) {
        button->setGeometry(margin + column++ * (buttonWidth + gap), buttonTop, buttonWidth,
                            buttonHeight);
        platform::setFontStyle(button, px(14), true, fontFamily);
    }
}

// Holds the controls the engine reads and writes but the player never sees. Every one is hidden
// after it is made.
void TMainbar::buildHiddenState() {
    Fightbutton = platform::make<platform::SpeedButton97>(
        this, QStringLiteral("Fightbutton"), storePlace, QStringLiteral("Start Fight"));
    Fightbutton->setHint(QStringLiteral("Start Fight"));
    Fightbutton->onClick = [this] { FightbuttonClick(); };
    Fightbutton->hide();
    StartRound = platform::make<platform::SpeedButton97>(
        this, QStringLiteral("StartRound"), storePlace, QStringLiteral("Start New Round"));
    StartRound->setHint(QStringLiteral("Start Next Round"));
    // Disabled until something enables it; resetBout disables it again.
    StartRound->setEnabled(false);
    StartRound->onClick = [this] { StartRoundClick(); };
    StartRound->hide();

    RoundTimeLB = storeLabel(this, QStringLiteral("RoundTimeLB"), QStringLiteral("0:00"));
    RedMemo = knockdownMemo(this, QStringLiteral("RedMemo"));
    BlueMemo = knockdownMemo(this, QStringLiteral("BlueMemo"));

    // Assigns through the member pointer, so each label lands in the field its table entry names.
    for (const CornerParameter& parameter : cornerParameters)
        this->*parameter.label = storeLabel(this, QString::fromLatin1(parameter.name),
                                            QString::fromLatin1(parameter.caption));

    for (const ReadOut& readOut : readOuts)
        this->*readOut.panel =
            storePanel(this, QString::fromLatin1(readOut.name), QString(),
                       readOut.red ? platform::colors::red : platform::colors::blue);
    for (const CaptionPanel& caption : captionPanels)
        this->*caption.panel =
            storePanel(this, QString::fromLatin1(caption.name),
                       QString::fromLatin1(caption.caption), platform::colors::black);

    FightOverLB = storeLabel(this, QStringLiteral("FightOverLB"), QString());

    // One hidden group box of three judge labels, each starting at "0". The given names are the
    // labels' object names, and each label is stored through the matching member pointer.
    auto scores = [this](const QString& name, const QString& caption,
                         const std::array<QString, 3>& judges,
                         const std::array<platform::Label**, 3>& labels) {
        auto* box = platform::make<platform::GroupBox>(this, name, QRect(0, 0, 140, 90), caption);
        for (size_t i = 0; i < judges.size(); ++i)
            *labels[i] = platform::makeLabel(box, judges[i],
                                             QRect(10, 20 + static_cast<int>(i) * 22, 40, 18),
                                             QStringLiteral("0"));
        box->hide();
        return box;
    };
    GroupBox1 = scores(QStringLiteral("GroupBox1"), QStringLiteral("Red Corner Scores"),
                       {QStringLiteral("RJ1LB"), QStringLiteral("RJ2LB"), QStringLiteral("RJ3LB")},
                       {&RJ1LB, &RJ2LB, &RJ3LB});
    GroupBox2 = scores(QStringLiteral("GroupBox2"), QStringLiteral("Blue Corner Scores"),
                       {QStringLiteral("BJ1LB"), QStringLiteral("BJ2LB"), QStringLiteral("BJ3LB")},
                       {&BJ1LB, &BJ2LB, &BJ3LB});
}

void TMainbar::FormCreate() {
    // Black at first, unlike the white the constructor gives it for the fight start.
    platform::setFontColor(Comment, platform::colors::black);
    Comment->setCaption(QStringLiteral("Kestrawyn '98 - Historic Boxing Simulation"));
    Pause(1000);
}

// Runs on every showing, so each bout starts with full energy and a centred aggressor gauge.
void TMainbar::FormShow() {
    ControlGauge->setProgress(50);
    Pause(100);
    Redenergy->setMaxValue(100);
    Redenergy->setProgress(100);
    Blueenergy->setMaxValue(100);
    Blueenergy->setProgress(100);
    Image2->loadFromFile(QStringLiteral("10.bmp"));
    Image1->loadFromFile(QStringLiteral("ozl.bmp"));
    // Placed again after the logo loads, because its size comes from the picture.
    placeLogo();
}

// The logo takes its picture's size; it keeps to the lower right corner.
void TMainbar::placeLogo() {
    const int margin = Scale(client_)(16);
    Image1->move(client_.width() - margin - Image1->width(),
                 client_.height() - margin - Image1->height());
}

// The unique_ptr frees the timer when Pause returns or throws. The handler is given the raw
// pointer so it can switch off this very timer, which ends waitWhileEnabled.
void TMainbar::Pause(int ms) {
    // The timer goes with this call however the wait ends.
    auto timer = std::make_unique<platform::Timer>(this);
    platform::Timer* own = timer.get();
    timer->onTimer = [this, own] { PauseTimerFired(own); };
    timer->setInterval(ms);
    timer->setEnabled(true);
    timer->waitWhileEnabled();
}

// Switching the timer off is what releases the wait in Pause.
void TMainbar::PauseTimerFired(platform::Timer* sender) {
    if (sender == nullptr)
        throw platform::InvalidOperation(QStringLiteral("Invalid class typecast"));
    // A timer fires once per Pause.
    sender->setEnabled(false);
}

// Returns the console to its state before a bout and re-enables both start buttons. It blanks 12
// read-outs; the knockout read-outs RedKOSLB and BlueKOSLB keep their captions.
void TMainbar::clearBout() {
    Redenergy->setMaxValue(100);
    Redenergy->setProgress(100);
    Blueenergy->setMaxValue(100);
    Blueenergy->setProgress(100);
    RedMemo->clearLines();
    BlueMemo->clearLines();
    Panel1->hide();
    Fightbutton->setEnabled(true);
    SpeedButton971->setEnabled(true);
    for (platform::Panel* panel :
         {RedPLPanel, BluePLPanel, RedStatusLB, BlueStatusLB, RedpunchLB, BluePunchLB, RedenergyLB,
          BlueEnergyLB, RedDefPanel, BlueDefPanel, RedPA, BluePA})
        panel->setCaption(QString());
}

void TMainbar::readyBout() {
    stage_ = BoutStage::Ready;
}

// The stage is Result while the result form is up. That form closes only through Done, which calls
// resetBout and so sets the stage back to None.
void TMainbar::showResult() {
    stage_ = BoutStage::Result;
    FinalBell->showModal();
}

// Called from the result form's Done and from giveUpBout.
void TMainbar::resetBout() {
    stage_ = BoutStage::None;
    clearBout();
    // Nothing else finishes the bout: the round buttons leave it behind.
    StartRound->setEnabled(false);
    SpeedButton972->setEnabled(false);
    RedCornerLB->setCaption(QStringLiteral("Red Corner"));
    BlueCornerLB->setCaption(QStringLiteral("Blue Corner"));
    // So that a new bout needs both corners loaded again.
    FightSetup->Label6->setCaption(QStringLiteral("Red Corner"));
    FightSetup->Label8->setCaption(QStringLiteral("Blue Corner"));
    // The main screen shows what the next set-up will fight.
    MainScreen->SpeedButton972Click();
}

// Resets first, so the bout is cleared whichever form closes last.
void TMainbar::giveUpBout() {
    resetBout();
    // Closing the card brings the fight screen up, so the card goes first.
    if (Roundcard->isVisible())
        Roundcard->close();
    // Closed last, after the card.
    close();
}

// Forwards to the hidden Fightbutton's handler.
void TMainbar::SpeedButton971Click() {
    FightbuttonClick();
}

// Forwards to the hidden StartRound button's handler.
void TMainbar::SpeedButton972Click() {
    StartRoundClick();
}

void TMainbar::SpeedButton973Click() {
    // Not modal: closing the card brings the fight screen back.
    Roundcard->show();
}

void TMainbar::TimeBarMouseMove() {
    // With RoundTimeLB still at its starting caption, the hint reads "0:00 elapsed of round".
    TimeBar->setHint(RoundTimeLB->caption() + QStringLiteral(" elapsed of round"));
}

// Bound in buildScoreboard; double-clicking the red name does nothing.
void TMainbar::RedCornerLBDblClick() {}

// Bound in buildScoreboard; double-clicking the blue name does nothing.
void TMainbar::BlueCornerLBDblClick() {}
