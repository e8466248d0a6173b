#include "fight/roundcardunit.h"

#include "fight/commentaryline.h"

#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Speedbar.h"
#include "platform/colors.h"
#include "platform/convert.h"
#include "platform/errors.h"

#include <QShortcut>
#include <array>
#include <utility>

TRoundcard* Roundcard = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");

// The tabs lie on busy pictures: a dark veil under every block of text keeps
// it readable whatever lies beneath.
const QColor veil{0, 0, 0, 160};

// The nine compared attributes: the name, red's value and blue's value.
struct Attribute {
    platform::Label* TRoundcard::*name;
    const char* nameLabel;
    const char* caption;
    platform::Label* TRoundcard::*red;
    const char* redLabel;
    platform::Label* TRoundcard::*blue;
    const char* blueLabel;
};

constexpr std::array<Attribute, 9> attributes{{
    {&TRoundcard::Label38, "Label38", "Punch Strength", &TRoundcard::Label51, "Label51",
     &TRoundcard::Label64, "Label64"},
    {&TRoundcard::Label48, "Label48", "Defensive Ability", &TRoundcard::Label52, "Label52",
     &TRoundcard::Label65, "Label65"},
    {&TRoundcard::Label49, "Label49", "Punching Accuracy", &TRoundcard::Label53, "Label53",
     &TRoundcard::Label66, "Label66"},
    {&TRoundcard::Label39, "Label39", "Aggression", &TRoundcard::Label54, "Label54",
     &TRoundcard::Label67, "Label67"},
    {&TRoundcard::Label40, "Label40", "Stamina", &TRoundcard::Label55, "Label55",
     &TRoundcard::Label68, "Label68"},
    {&TRoundcard::Label41, "Label41", "Chin", &TRoundcard::Label56, "Label56", &TRoundcard::Label69,
     "Label69"},
    {&TRoundcard::Label42, "Label42", "On-the-Canvas", &TRoundcard::Label57, "Label57",
     &TRoundcard::Label70, "Label70"},
    {&TRoundcard::Label43, "Label43", "Dirtyness", &TRoundcard::Label58, "Label58",
     &TRoundcard::Label71, "Label71"},
    {&TRoundcard::Label44, "Label44", "Resistance to Punch", &TRoundcard::Label59, "Label59",
     &TRoundcard::Label133, "Label133"},
}};

// The in-game record columns: heading, red label, blue label.
struct RecordColumn {
    const char* heading;
    platform::Label* TRoundcard::*red;
    const char* redLabel;
    platform::Label* TRoundcard::*blue;
    const char* blueLabel;
};

constexpr std::array<RecordColumn, 6> recordColumns{{
    {"Fought", &TRoundcard::Label8, "Label8", &TRoundcard::Label84, "Label84"},
    {"Won", &TRoundcard::Label9, "Label9", &TRoundcard::Label83, "Label83"},
    {"Lost", &TRoundcard::Label10, "Label10", &TRoundcard::Label82, "Label82"},
    {"Drawn", &TRoundcard::Label11, "Label11", &TRoundcard::Label81, "Label81"},
    {"Disq.", &TRoundcard::Label12, "Label12", &TRoundcard::Label80, "Label80"},
    {"KO", &TRoundcard::Label13, "Label13", &TRoundcard::Label79, "Label79"},
}};

QString text(const char* latin) {
    return QString::fromLatin1(latin);
}

platform::Panel* veiledPanel(QWidget* parent, const QString& name, const QRect& place) {
    auto* panel = platform::make<platform::Panel>(parent, name, place);
    platform::setBackground(panel, veil);
    platform::setFontColor(panel, platform::colors::white);
    return panel;
}

platform::Label* heading(QWidget* parent, const QString& name, const QRect& place,
                         const QString& caption,
                         Qt::Alignment alignment = Qt::AlignCenter | Qt::AlignVCenter) {
    return platform::makeLabel(parent, name, place, caption,
                               {9, true, platform::colors::silver, alignment});
}

platform::Label* value(QWidget* parent, const QString& name, const QRect& place) {
    return platform::makeLabel(parent, name, place, QStringLiteral("0"),
                               {10, true, platform::colors::white, Qt::AlignCenter});
}

// Red and blue names read badly on the dark veil; a light edge lets both read.
void lightEdge(platform::Label* label) {
    label->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 215); "
                                        "border-radius: 4px; padding: 0 6px;"));
}

platform::Gauge* gauge(QWidget* parent, const QString& name, const QRect& place, const QColor& fore,
                       const QColor& back, bool showText) {
    auto* g = platform::make<platform::Gauge>(parent, name, place);
    g->setMinValue(0);
    g->setMaxValue(100);
    g->setProgress(50);
    g->setForeColor(fore);
    g->setBackColor(back);
    g->setShowText(showText);
    platform::setFontStyle(g, 11, true);
    return g;
}

platform::Memo* eventsMemo(QWidget* parent, const QString& name, const QRect& place,
                           const QColor& back) {
    auto* memo = platform::make<platform::Memo>(parent, name, place);
    memo->setReadOnly(true);
    memo->setEnabled(false);
    // The colours hold in every state, disabled included.
    platform::setBackground(memo, back);
    platform::setFontColor(memo, platform::colors::white);
    platform::setFontStyle(memo, 9, true);
    return memo;
}

platform::BitBtn* tacticButton(QWidget* parent, const QString& name, const QRect& place,
                               const QString& caption) {
    auto* button = platform::make<platform::BitBtn>(parent, name, place, caption);
    // Buttons keep a plain face rather than the veil they stand on.
    platform::setBackground(button, platform::colors::silver);
    platform::setFontColor(button, platform::colors::black);
    platform::setFontStyle(button, 10, true);
    return button;
}

// An integer division that fails as the platform does instead of trapping.
int divide(int dividend, int divisor) {
    if (divisor == 0)
        throw platform::Error(QStringLiteral("Division by zero"));
    return dividend / divisor;
}

int number(const platform::Label* label) {
    return platform::strToInt(label->caption());
}

using fight::blueName;
using fight::redName;

// With commentary on, the sentence about the new tactic is held a second.
void tacticPause() {
    fight::wait(1000);
}

} // namespace

TRoundcard::TRoundcard() : platform::Form(QStringLiteral("Roundcard")) {
    setCaption(QStringLiteral("Fight and Fighter Statistics"));
    setClientSize(751, 574);
    setFixedFrame(true);
    setNoBorderIcons(true);
    setCentred(true);
    setColor(platform::colors::silver);
    setFontFamily(fontFamily);

    PageControl1 = platform::make<platform::PageControl>(this, QStringLiteral("PageControl1"),
                                                         QRect(0, 0, 751, 574));
    platform::setFontStyle(PageControl1, 9, true);
    TabSheet1 =
        PageControl1->addSheet(QStringLiteral("TabSheet1"), QStringLiteral("Fighter Records"));
    TabSheet2 =
        PageControl1->addSheet(QStringLiteral("TabSheet2"), QStringLiteral("Fighter Strategies"));

    // The sheets take their size from the page control once it is laid out;
    // the pictures fill whatever that gives.
    const QRect sheet = PageControl1->contentsRect().adjusted(0, 0, -4, -28);
    Image2 = platform::make<platform::Image>(TabSheet1, QStringLiteral("Image2"), sheet);
    Image2->setStretch(true);
    Image3 = platform::make<platform::Image>(TabSheet2, QStringLiteral("Image3"), sheet);
    Image3->setStretch(true);
    // The logo keeps its 40:13 proportions in the top right corner.
    Image1 = platform::make<platform::Image>(TabSheet2, QStringLiteral("Image1"),
                                             QRect(sheet.width() - 252, 12, 240, 78));
    Image1->setStretch(true);

    buildRecordsTab(sheet);
    buildStrategiesTab(sheet);

    // Lies over the foot of both tabs.
    BitBtn1 = platform::make<platform::BitBtn>(
        this, QStringLiteral("BitBtn1"), QRect(0, 540, 751, 34), QStringLiteral("Go to Fight"));
    BitBtn1->setGlyph(platform::BitBtn::Glyph::Ok);
    platform::setFontStyle(BitBtn1, 11, true);
    BitBtn1->raise();
    BitBtn1->onClick = [this] { BitBtn1Click(); };

    // "Natural" is the card's default button: Enter presses it while the
    // strategies are shown.
    BitBtn2->setDefault(true);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            if (PageControl1->activePage() == TabSheet2 && BitBtn2->isEnabled())
                BitBtn2->click();
        });
    }

    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onClose = [this] { FormClose(); };
}

void TRoundcard::buildRecordsTab(const QRect& sheet) {
    const int left = 8;
    const int width = sheet.width() - 2 * left;

    // The names head the two rows of the in-game records.
    auto* records = veiledPanel(TabSheet1, QStringLiteral("Panel1"), QRect(left, 8, width, 86));
    const int nameWidth = 284;
    const int columnWidth = (width - nameWidth - 16) / static_cast<int>(recordColumns.size());
    Label155 = platform::makeLabel(records, QStringLiteral("Label155"), QRect(8, 28, nameWidth, 24),
                                   QStringLiteral("Red Corner"), {11, true, platform::colors::red});
    Label156 =
        platform::makeLabel(records, QStringLiteral("Label156"), QRect(8, 56, nameWidth, 24),
                            QStringLiteral("Blue Corner"), {11, true, platform::colors::blue});
    lightEdge(Label155);
    lightEdge(Label156);
    for (size_t i = 0; i < recordColumns.size(); ++i) {
        const RecordColumn& column = recordColumns[i];
        const int x = 8 + nameWidth + 8 + static_cast<int>(i) * columnWidth;
        heading(records, QStringLiteral("Label%1").arg(i + 1), QRect(x, 6, columnWidth, 20),
                text(column.heading));
        this->*column.red = value(records, text(column.redLabel), QRect(x, 28, columnWidth, 24));
        this->*column.blue = value(records, text(column.blueLabel), QRect(x, 56, columnWidth, 24));
    }

    // Raw ratings: red's value, the attribute, blue's value.
    const int halfWidth = (width - 8) / 2;
    auto* ratings =
        veiledPanel(TabSheet1, QStringLiteral("Panel2"), QRect(left, 102, halfWidth, 252));
    heading(ratings, QStringLiteral("Label7"), QRect(8, 6, halfWidth - 16, 20),
            QStringLiteral("Fighter Ratings"));
    const int valueWidth = 56;
    const int nameLeft = 8 + valueWidth + 4;
    const int attributeWidth = halfWidth - 2 * nameLeft;
    for (size_t i = 0; i < attributes.size(); ++i) {
        const Attribute& attribute = attributes[i];
        const int y = 30 + static_cast<int>(i) * 24;
        this->*attribute.red =
            value(ratings, text(attribute.redLabel), QRect(8, y, valueWidth, 22));
        // The name turns red, blue or white: on a light chip with a dark
        // shadow all three read.
        const QRect place(nameLeft, y, attributeWidth, 22);
        auto* chip =
            platform::make<platform::Shape>(ratings, QStringLiteral("Shape%1").arg(i + 1), place);
        chip->setPen(platform::colors::gray, 1);
        chip->setBrush(QColor(188, 188, 198));
        platform::Label* name =
            platform::makeLabel(ratings, text(attribute.nameLabel), place, text(attribute.caption),
                                {10, true, platform::colors::white, Qt::AlignCenter});
        name->setShadow(platform::colors::black, QPointF(1, 1), 0);
        this->*attribute.name = name;
        this->*attribute.blue = value(ratings, text(attribute.blueLabel),
                                      QRect(halfWidth - 8 - valueWidth, y, valueWidth, 22));
    }

    // Last round's statistics and the domination of the fight.
    auto* round = veiledPanel(TabSheet1, QStringLiteral("Panel3"),
                              QRect(left + halfWidth + 8, 102, width - halfWidth - 8, 252));
    const int inner = round->width() - 16;
    RoundLB = platform::makeLabel(round, QStringLiteral("RoundLB"), QRect(8, 6, inner, 22),
                                  QStringLiteral("Round"),
                                  {11, true, platform::colors::yellow, Qt::AlignCenter});
    heading(round, QStringLiteral("Label14"), QRect(8, 34, inner, 18),
            QStringLiteral("% of connecting punches in the last round"));
    RedPunchPercent = gauge(round, QStringLiteral("RedPunchPercent"), QRect(8, 52, inner, 22),
                            platform::colors::red, platform::colors::blue, true);
    BluePunchPercent = gauge(round, QStringLiteral("BluePunchPercent"), QRect(8, 78, inner, 22),
                             platform::colors::blue, platform::colors::red, true);
    heading(round, QStringLiteral("Label15"), QRect(8, 108, inner, 18),
            QStringLiteral("Volume of Punches in the last round"));
    PunchVolume = gauge(round, QStringLiteral("PunchVolume"), QRect(8, 128, inner, 18),
                        platform::colors::red, platform::colors::blue, false);
    heading(round, QStringLiteral("Label16"), QRect(8, 154, inner, 18),
            QStringLiteral("Domination of last round"));
    Roundcontrolgauge = gauge(round, QStringLiteral("Roundcontrolgauge"), QRect(8, 174, inner, 18),
                              platform::colors::red, platform::colors::blue, false);
    heading(round, QStringLiteral("Label17"), QRect(8, 200, inner, 18),
            QStringLiteral("Domination of Fight"));
    fightcontrolgauge = gauge(round, QStringLiteral("fightcontrolgauge"), QRect(8, 220, inner, 18),
                              platform::colors::red, platform::colors::blue, false);

    // The knockdowns each corner has scored.
    auto* events = veiledPanel(TabSheet1, QStringLiteral("Panel4"), QRect(left, 362, width, 140));
    const int memoWidth = (width - 24) / 2;
    heading(events, QStringLiteral("Label18"), QRect(8, 4, memoWidth, 18),
            QStringLiteral("Fight Events"));
    heading(events, QStringLiteral("Label19"), QRect(16 + memoWidth, 4, memoWidth, 18),
            QStringLiteral("Fight Events"));
    RedMemo = eventsMemo(events, QStringLiteral("RedMemo"), QRect(8, 24, memoWidth, 108),
                         platform::colors::red);
    BlueMemo = eventsMemo(events, QStringLiteral("BlueMemo"),
                          QRect(16 + memoWidth, 24, memoWidth, 108), platform::colors::blue);

    RCgauge = platform::makeLabel(TabSheet1, QStringLiteral("RCgauge"), QRect(0, 0, 40, 16),
                                  QStringLiteral("0"));
    RCgauge->hide();
}

void TRoundcard::buildStrategiesTab(const QRect& sheet) {
    const int left = 12;
    const int width = sheet.width() - 2 * left;

    Label110 =
        platform::makeLabel(TabSheet2, QStringLiteral("Label110"), QRect(left, 30, width - 270, 38),
                            QStringLiteral("Red Corner"), {18, true, platform::colors::red});
    lightEdge(Label110);
    Label111 =
        platform::makeLabel(TabSheet2, QStringLiteral("Label111"), QRect(left, 30, width - 270, 38),
                            QStringLiteral("Blue Corner"), {18, true, platform::colors::blue});
    Label111->hide();

    const int top = 102;
    const int bottom = 496;
    const int columnWidth = (width - 12) / 2;
    const int buttonHeight = 40;
    const int pitch = 50;
    // Each choice shows at the foot of its block.
    auto stateLabel = [](QWidget* parent, const QString& name, const QString& caption) {
        return platform::makeLabel(parent, name,
                                   QRect(8, parent->height() - 34, parent->width() - 16, 26),
                                   caption, {11, true, platform::colors::yellow, Qt::AlignCenter});
    };

    // The strategy: the only choice that changes the fight.
    auto* strategy = veiledPanel(TabSheet2, QStringLiteral("Panel5"),
                                 QRect(left, top, columnWidth, bottom - top));
    heading(strategy, QStringLiteral("Label20"), QRect(8, 6, columnWidth - 16, 20),
            QStringLiteral("Fight Strategy"));
    const int buttonWidth = columnWidth - 16;
    const std::array<std::pair<platform::BitBtn**, const char*>, 6> strategies{{
        {&BitBtn2, "Natural"},
        {&BitBtn3, "Jab and Move"},
        {&BitBtn4, "Cover Up"},
        {&BitBtn5, "Go for Knockout"},
        {&BitBtn6, "Take it Easy"},
        {&BitBtn12, "Rough him up"},
    }};
    const std::array<const char*, 6> strategyNames{"BitBtn2", "BitBtn3", "BitBtn4",
                                                   "BitBtn5", "BitBtn6", "BitBtn12"};
    for (size_t i = 0; i < strategies.size(); ++i)
        *strategies[i].first =
            tacticButton(strategy, text(strategyNames[i]),
                         QRect(8, 32 + static_cast<int>(i) * pitch, buttonWidth, buttonHeight),
                         text(strategies[i].second));
    Label164 = stateLabel(strategy, QStringLiteral("Label164"), QStringLiteral("Natural"));
    Label181 = platform::makeLabel(strategy, QStringLiteral("Label181"),
                                   QRect(8, 32 + 6 * pitch, buttonWidth, 20), QString(),
                                   {9, false, platform::colors::white, Qt::AlignCenter});
    Label181->hide();

    // Range and target change nothing in the fight but the commentary.
    const int rightLeft = left + columnWidth + 12;
    const int rangeHeight = 32 + 2 * pitch + 34;
    auto* range = veiledPanel(TabSheet2, QStringLiteral("Panel6"),
                              QRect(rightLeft, top, columnWidth, rangeHeight));
    heading(range, QStringLiteral("Label21"), QRect(8, 6, columnWidth - 16, 20),
            QStringLiteral("Fight Range"));
    BitBtn10 =
        tacticButton(range, QStringLiteral("BitBtn10"), QRect(8, 32, buttonWidth, buttonHeight),
                     QStringLiteral("Fight Outside"));
    BitBtn11 = tacticButton(range, QStringLiteral("BitBtn11"),
                            QRect(8, 32 + pitch, buttonWidth, buttonHeight),
                            QStringLiteral("Fight Inside"));
    Label165 = stateLabel(range, QStringLiteral("Label165"), QString());
    // The stance is never offered: its buttons stay hidden under the range.
    BitBtn13 =
        tacticButton(range, QStringLiteral("BitBtn13"),
                     QRect(8, 32, buttonWidth / 2 - 4, buttonHeight), QStringLiteral("Orthodox"));
    BitBtn14 = tacticButton(range, QStringLiteral("BitBtn14"),
                            QRect(8 + buttonWidth / 2 + 4, 32, buttonWidth / 2 - 4, buttonHeight),
                            QStringLiteral("Southpaw"));
    BitBtn13->hide();
    BitBtn14->hide();
    Label163 = stateLabel(range, QStringLiteral("Label163"), QStringLiteral("Orthodox"));
    Label163->hide();

    const int targetTop = top + rangeHeight + 12;
    auto* target = veiledPanel(TabSheet2, QStringLiteral("Panel7"),
                               QRect(rightLeft, targetTop, columnWidth, bottom - targetTop));
    heading(target, QStringLiteral("Label22"), QRect(8, 6, columnWidth - 16, 20),
            QStringLiteral("Punch Target"));
    BitBtn7 =
        tacticButton(target, QStringLiteral("BitBtn7"), QRect(8, 32, buttonWidth, buttonHeight),
                     QStringLiteral("Concentrate on the Head"));
    BitBtn8 = tacticButton(target, QStringLiteral("BitBtn8"),
                           QRect(8, 32 + pitch, buttonWidth, buttonHeight),
                           QStringLiteral("Concentrate on the Body"));
    BitBtn9 = tacticButton(target, QStringLiteral("BitBtn9"),
                           QRect(8, 32 + 2 * pitch, buttonWidth, buttonHeight),
                           QStringLiteral("Punch to all areas"));
    Label166 = stateLabel(target, QStringLiteral("Label166"), QString());

    BitBtn2->onClick = [this] { BitBtn2Click(); };
    BitBtn3->onClick = [this] { BitBtn3Click(); };
    BitBtn4->onClick = [this] { BitBtn4Click(); };
    BitBtn5->onClick = [this] { BitBtn5Click(); };
    BitBtn6->onClick = [this] { BitBtn6Click(); };
    BitBtn12->onClick = [this] { BitBtn12Click(); };
    BitBtn10->onClick = [this] { BitBtn10Click(); };
    BitBtn11->onClick = [this] { BitBtn11Click(); };
    BitBtn7->onClick = [this] { BitBtn7Click(); };
    BitBtn8->onClick = [this] { BitBtn8Click(); };
    BitBtn9->onClick = [this] { BitBtn9Click(); };
    BitBtn13->onClick = [this] { BitBtn13Click(); };
    BitBtn14->onClick = [this] { BitBtn14Click(); };
}

void TRoundcard::FormCreate() {
    Image2->loadFromFile(QStringLiteral("10.bmp"));
    Image3->loadFromFile(QStringLiteral("crowd.bmp"));
    Image1->loadFromFile(QStringLiteral("kestra98.bmp"));
}

void TRoundcard::FormShow() {
    const QString red = Mainbar->RedCornerLB->caption();
    const QString blue = Mainbar->BlueCornerLB->caption();
    InFightStats->RedCornerLB->setCaption(red);
    Label155->setCaption(red);
    Label110->setCaption(red);
    InFightStats->BlueCornerLB->setCaption(blue);
    Label156->setCaption(blue);
    Label111->setCaption(blue);

    RedMemo->setLines(Mainbar->RedMemo->lines());
    BlueMemo->setLines(Mainbar->BlueMemo->lines());

    // Last round's connecting percentages; a corner that landed nothing keeps
    // the gauges as they were.
    const int redLanded = number(InFightStats->RedRoundTotalLB);
    if (redLanded > 0) {
        const int missed = number(InFightStats->Label13);
        InFightStats->RedPunchPercent->setProgress(divide(redLanded * 100, redLanded + missed));
        RedPunchPercent->setProgress(InFightStats->RedPunchPercent->progress());
    }
    const int blueLanded = number(InFightStats->BlueRoundTotalLB);
    if (blueLanded > 0) {
        const int missed = number(InFightStats->Label17);
        InFightStats->BluePunchPercent->setProgress(divide(blueLanded * 100, blueLanded + missed));
        BluePunchPercent->setProgress(InFightStats->BluePunchPercent->progress());
    }

    if (redLanded > 0 || blueLanded > 0) {
        const int redThrown = number(InFightStats->RedRoundTotalLB) + number(InFightStats->Label13);
        const int blueThrown =
            number(InFightStats->BlueRoundTotalLB) + number(InFightStats->Label17);
        InFightStats->PunchVolume->setProgress(divide(redThrown * 100, redThrown + blueThrown));
        PunchVolume->setProgress(InFightStats->PunchVolume->progress());
    }

    RoundLB->setCaption(QStringLiteral("Round ") + Mainbar->RoundLB->caption() +
                        QStringLiteral(" of a ") + Mainbar->RoundlengthLB->caption());

    Roundcontrolgauge->setProgress(Mainbar->ControlGauge->progress());

    // Before the first round the round label is empty or "0": the sum stands
    // undivided.
    int control = number(RCgauge);
    const QString roundCaption = Mainbar->RoundLB->caption();
    const int rounds = roundCaption.isEmpty() ? 0 : platform::strToInt(roundCaption);
    if (rounds > 0)
        control /= rounds;
    fightcontrolgauge->setProgress(control);

    for (const Attribute& attribute : attributes) {
        const int redValue = number(this->*attribute.red);
        const int blueValue = number(this->*attribute.blue);
        QColor colour = platform::colors::white;
        if (redValue > blueValue)
            colour = platform::colors::red;
        else if (blueValue > redValue)
            colour = platform::colors::blue;
        platform::setFontColor(this->*attribute.name, colour);
    }
}

void TRoundcard::FormClose() {
    Mainbar->show();
}

void TRoundcard::BitBtn1Click() {
    close();
}

void TRoundcard::BitBtn2Click() {
    Label164->setCaption(QStringLiteral("Natural"));
    Label181->setCaption(redName() + QStringLiteral(" is fighting in his natural style"));
    fight::say(redName() + QStringLiteral(" is now fighting naturally."));
    tacticPause();
}

void TRoundcard::BitBtn3Click() {
    fight::say(redName() + QStringLiteral(" starts to jab and move."));
    Label181->setCaption(redName() + QStringLiteral(" is jabbing and moving."));
    tacticPause();
    Label164->setCaption(QStringLiteral("Jab and Move"));
}

void TRoundcard::BitBtn4Click() {
    fight::say(redName() + QStringLiteral(" covers up from ") + blueName() +
               QStringLiteral(" punches."));
    Label181->setCaption(redName() + QStringLiteral(" is covering up."));
    tacticPause();
    Label164->setCaption(QStringLiteral("Covering Up"));
}

void TRoundcard::BitBtn5Click() {
    fight::say(redName() + QStringLiteral(" looks like he is going for the knockout."));
    Label181->setCaption(redName() + QStringLiteral(" is going for the knockout."));
    tacticPause();
    Label164->setCaption(QStringLiteral("Going for Knockout"));
}

void TRoundcard::BitBtn6Click() {
    fight::say(redName() + QStringLiteral(" looks as if he is easing off a little this round."));
    Label181->setCaption(redName() + QStringLiteral(" is taking it easy."));
    tacticPause();
    Label164->setCaption(QStringLiteral("Taking it easy"));
}

void TRoundcard::BitBtn12Click() {
    fight::say(redName() + QStringLiteral(" has adopted a much rougher approach this round."));
    Label181->setCaption(redName() + QStringLiteral(" is fighting dirty."));
    tacticPause();
    Label164->setCaption(QStringLiteral("Fighting Rough"));
}

void TRoundcard::BitBtn10Click() {
    fight::say(redName() + QStringLiteral(" is now fighting outside."));
    tacticPause();
    Label165->setCaption(QStringLiteral("Fight to the Outside"));
}

void TRoundcard::BitBtn11Click() {
    fight::say(redName() + QStringLiteral(" is now fighting inside."));
    tacticPause();
    Label165->setCaption(QStringLiteral("Fight Inside"));
}

void TRoundcard::BitBtn7Click() {
    Label166->setCaption(QStringLiteral("Punching to the Head"));
}

void TRoundcard::BitBtn8Click() {
    Label166->setCaption(QStringLiteral("Punching to the Body"));
}

void TRoundcard::BitBtn9Click() {
    Label166->setCaption(QStringLiteral("Punching to both Head and Body"));
}

void TRoundcard::BitBtn13Click() {
    fight::say(redName() + QStringLiteral(" has switched to an orthodox stance."));
    tacticPause();
    Label163->setCaption(QStringLiteral("Orthodox"));
}

void TRoundcard::BitBtn14Click() {
    fight::say(redName() + QStringLiteral(" is now fighting southpaw."));
    tacticPause();
    Label163->setCaption(QStringLiteral("Southpaw"));
}
