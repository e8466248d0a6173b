#include "tournament/tournament32unit.h"

#include "database/data1.h"
#include "database/divisions.h"
#include "fight/Fightset.h"
#include "fight/Speedbar.h"
#include "platform/colors.h"
#include "platform/convert.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "shell/Main.h"
#include "shell/champsunit.h"
#include "tournament/bouttable.h"

#include <algorithm>
#include <string_view>

TTournament32* Tournament32 = nullptr;

namespace {

using platform::text;

const QString fontFamily = QStringLiteral("Arial");

// The buttons of each division on the panel, in the order of the divisions.
struct DivisionButtons {
    std::string_view drawButton;
    std::string_view resumeButton;
};

constexpr std::array<DivisionButtons, 8> divisionButtons{{
    {"SpeedButton975", "SpeedButton9713"},
    {"SpeedButton976", "SpeedButton9714"},
    {"SpeedButton977", "SpeedButton9716"},
    {"SpeedButton978", "SpeedButton9715"},
    {"SpeedButton979", "SpeedButton9717"},
    {"SpeedButton9711", "SpeedButton9718"},
    {"SpeedButton9710", "SpeedButton9720"},
    {"SpeedButton9712", "SpeedButton9719"},
}};

// The draw's criteria, by item of "Make Tournament ", with the fighter
// query's order line; the last is the random draw.
struct DrawCriterion {
    std::string_view caption;
    std::string_view orderLine;
};

constexpr std::array<DrawCriterion, 9> drawCriteria{{
    {"By Tournament Wins", "Order by TournyWins Asc"},
    {"By Win/Loss %", "Order by PerformancePoints Desc"},
    {"By Fights", "Order by TitleFought Desc"},
    {"By Wins", "Order by TitleWon Desc"},
    {"By Losses", "Order by TitleLost Desc"},
    {"By Draws", "Order by TitleDrawn Desc"},
    {"By KO", "Order by TitleKO Desc"},
    {"By Rounds", "Order by NumberofRoundsFought Desc"},
    {"Random", "Order by Surname Asc"},
}};
constexpr int randomCriterion = 8;
constexpr int entrants = 16;

// Slots of the first column from top to bottom, two to a bout, boutButtons 1
// to 8; in bouts 4 and 8 the blue slot is the upper one.
constexpr std::array<int, 16> firstColumnSlots{1, 9,  5, 13, 7, 15, 3, 11,
                                               4, 12, 8, 16, 6, 14, 2, 10};

constexpr int panelWidth = 186;
constexpr int gap = 8;
// Two lines of slot text, so that a long name wraps instead of being cut.
constexpr int slotHeight = 28;

const QString boutHint = QStringLiteral("Select a bout, then press \"Go to Fight\"");

// A thin rule of the bracket drawn in the column's colour.
platform::Shape* makeRule(QWidget* parent, const QString& name, const QColor& color) {
    auto* rule = platform::make<platform::Shape>(parent, name, QRect());
    rule->setPen(color, 1);
    rule->setBrush(color);
    rule->setAttribute(Qt::WA_TransparentForMouseEvents);
    return rule;
}

const std::array<QColor, 4> columnColours{platform::colors::green, platform::colors::navy,
                                          platform::colors::olive, platform::colors::red};

// The statement that selects a division's bracket row.
QStringList bracketRowOf(const QString& divisionName) {
    return {QStringLiteral("Select * from sixteentourn"),
            QStringLiteral("where Weight='%1'").arg(divisionName)};
}

int columnOfSlot(int slot) {
    return slot <= 16 ? 0 : slot <= 24 ? 1 : slot <= 28 ? 2 : 3;
}

int columnOfBout(int bout) {
    return bout <= 8 ? 0 : bout <= 12 ? 1 : bout <= 14 ? 2 : 3;
}

} // namespace

TTournament32::TTournament32() : platform::Form(QStringLiteral("Tournament32")) {
    setCaption(QStringLiteral("Kestrawyn '98 Tournament Mode"));
    setMaximised(true);
    setNoBorderIcons(true);
    setColor(platform::colors::silver);
    setFontColor(platform::colors::white);
    setFontFamily(fontFamily);

    Image1 = platform::make<platform::Image>(this, QStringLiteral("Image1"), QRect());
    Image1->setStretch(true);

    buildPanel();
    buildBracket();
    layOut(size());

    tournamenttable = new platform::Table(this);
    tournamenttable->setObjectName(QStringLiteral("tournamenttable"));
    tournamenttable->setDatabaseName(QStringLiteral("K98"));
    tournamenttable->setTableName(QStringLiteral("16Tournament"));

    FighterQuery = new platform::Query(this);
    FighterQuery->setObjectName(QStringLiteral("FighterQuery"));
    FighterQuery->setDatabaseName(QStringLiteral("K98"));
    FighterQuery->sql() << QStringLiteral("select * from fighters");

    tournamentquery = new platform::Query(this);
    tournamentquery->setObjectName(QStringLiteral("tournamentquery"));
    tournamentquery->setDatabaseName(QStringLiteral("K98"));
    tournamentquery->setRequestLive(true);
    tournamentquery->sql() << QStringLiteral("select * from sixteentourn");

    DataSource1 = new platform::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataset(tournamentquery);
    for (int slot = 1; slot <= 31; ++slot) {
        platform::DBText* label = bracketSlots[static_cast<size_t>(slot - 1)];
        label->setDataSource(DataSource1);
        label->setDataField(QString::number(slot));
    }

    // After the labels have taken the row's names, so that each is measured.
    const auto bracketShown = [this] {
        fitNames();
        nameBouts();
    };
    connect(DataSource1, &platform::DataSource::dataChanged, this, bracketShown);
    connect(DataSource1, &platform::DataSource::currentChanged, this, bracketShown);

    tournamenttable->open();
    FighterQuery->open();
    tournamentquery->open();

    onCreate = [this] { FormCreate(); };
}

void TTournament32::buildPanel() {
    Panel1 = platform::make<platform::Panel>(this, QStringLiteral("Panel1"), QRect());
    Panel1->setBevel(true);

    const int left = 5;
    const int full = panelWidth - 2 * left;
    const int half = full / 2;
    const int buttonHeight = 21;
    auto button = [this](const QString& name, const QString& caption, const QRect& place,
                         const QString& hint = QString()) {
        auto* b = platform::make<platform::SpeedButton97>(Panel1, name, place, caption);
        platform::setFontStyle(b, 8, true, fontFamily);
        platform::setFontColor(b, platform::colors::white);
        b->setHint(hint);
        return b;
    };
    auto heading = [this, left, full](const QString& name, const QString& caption, int y) {
        auto* label = platform::makeLabel(Panel1, name, QRect(left, y, full, 18), caption,
                                          {10, true, platform::colors::navy, Qt::AlignCenter});
        return label;
    };
    // Buttons in two columns, heaviest division first.
    auto divisionGrid = [&](int top, auto nameOf, const QString& hint) {
        for (size_t i = 0; i < divisionButtons.size(); ++i) {
            const int row = static_cast<int>(i) / 2;
            const int col = static_cast<int>(i) % 2;
            button(text(nameOf(divisionButtons[i])), text(database::divisions[i].buttonCaption),
                   QRect(left + col * half, top + row * buttonHeight, half, buttonHeight), hint);
        }
        return top + 4 * buttonHeight;
    };

    int y = 6;
    Label1 = heading(QStringLiteral("Label1"), QStringLiteral("New Tournament"), y);
    y = divisionGrid(
        y + 20, [](const DivisionButtons& d) { return d.drawButton; },
        QStringLiteral("Make New Tournament by Weight"));

    OrderBy = platform::make<platform::RadioGroup>(Panel1, QStringLiteral("OrderBy"),
                                                   QRect(left, y + 4, full, 160),
                                                   QStringLiteral("Make Tournament "));
    platform::setFontStyle(OrderBy, 8, false, fontFamily);
    platform::setFontColor(OrderBy, platform::colors::black);
    QStringList criteria;
    for (const DrawCriterion& criterion : drawCriteria)
        criteria << text(criterion.caption);
    OrderBy->setItems(criteria);
    OrderBy->setItemIndex(8);
    y += 4 + 160;

    SpeedButton972 = button(QStringLiteral("SpeedButton972"), QStringLiteral("Go to Fight"),
                            QRect(left, y + 4, full, 26), QStringLiteral("Go to Selected Fight"));
    platform::setFontStyle(SpeedButton972, 11, true, fontFamily);
    platform::setFontColor(SpeedButton972, platform::colors::red);
    y += 4 + 26;

    platform::make<platform::Bevel>(Panel1, QStringLiteral("Bevel1"), QRect(left, y + 4, full, 2));
    Label2 = heading(QStringLiteral("Label2"), QStringLiteral("Resume Tournament"), y + 8);
    y = divisionGrid(
        y + 28, [](const DivisionButtons& d) { return d.resumeButton; }, QString());
    const std::array<void (TTournament32::*)(), 8> resumeHandlers{
        &TTournament32::SpeedButton9713Click, &TTournament32::SpeedButton9714Click,
        &TTournament32::SpeedButton9716Click, &TTournament32::SpeedButton9715Click,
        &TTournament32::SpeedButton9717Click, &TTournament32::SpeedButton9718Click,
        &TTournament32::SpeedButton9720Click, &TTournament32::SpeedButton9719Click};
    const std::array<void (TTournament32::*)(), 8> drawHandlers{
        &TTournament32::SpeedButton975Click,  &TTournament32::SpeedButton976Click,
        &TTournament32::SpeedButton977Click,  &TTournament32::SpeedButton978Click,
        &TTournament32::SpeedButton979Click,  &TTournament32::SpeedButton9711Click,
        &TTournament32::SpeedButton9710Click, &TTournament32::SpeedButton9712Click};
    for (size_t i = 0; i < divisionButtons.size(); ++i) {
        auto* resume =
            Panel1->findChild<platform::SpeedButton97*>(text(divisionButtons[i].resumeButton));
        resume->onClick = [this, handler = resumeHandlers[i]] { (this->*handler)(); };
        auto* draw =
            Panel1->findChild<platform::SpeedButton97*>(text(divisionButtons[i].drawButton));
        draw->onClick = [this, handler = drawHandlers[i]] { (this->*handler)(); };
    }
    SpeedButton972->onClick = [this] { SpeedButton972Click(); };

    platform::make<platform::Bevel>(Panel1, QStringLiteral("Bevel2"), QRect(left, y + 4, full, 2));
    y += 10;
    SpeedButton973 = button(QStringLiteral("SpeedButton973"), QStringLiteral("Clear Tournament"),
                            QRect(left, y, full, buttonHeight));
    SpeedButton974 = button(QStringLiteral("SpeedButton974"), QStringLiteral("View Fighter Tables"),
                            QRect(left, y + buttonHeight, full, buttonHeight));
    SpeedButton971 = button(QStringLiteral("SpeedButton971"), QStringLiteral("Exit Tournaments"),
                            QRect(left, y + 2 * buttonHeight, full, buttonHeight));
    SpeedButton973->onClick = [this] { SpeedButton973Click(); };
    SpeedButton974->onClick = [this] { SpeedButton974Click(); };
    SpeedButton971->onClick = [this] { SpeedButton971Click(); };
}

// Four framed columns, each bout's two slots joined by a rule to the slot of
// its winner in the next column; the champion stands right of the final.
void TTournament32::buildBracket() {
    // The bracket has a parent of its own: Qt looks for a radio button's
    // exclusive partners among all descendants of its parent, and the draw
    // criteria of the panel must not count among the bouts.
    bracket_ = platform::make<QWidget>(this, QStringLiteral("Bracket"), QRect());
    for (size_t c = 0; c < 4; ++c) {
        columnShapes[c] = platform::make<platform::Shape>(
            bracket_, QStringLiteral("Shape%1").arg(c + 1), QRect());
        columnShapes[c]->setPen(columnColours[c], 2);
        // A dark veil keeps the white names readable on any picture.
        columnShapes[c]->setBrush(QColor(0, 0, 0, 120));
    }

    for (int slot = 1; slot <= 30; ++slot) {
        auto* label = platform::make<platform::DBText>(
            bracket_, QStringLiteral("DBText%1").arg(slot), QRect());
        label->setAutoSize(false);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        platform::setFontStyle(label, 8, true, fontFamily);
        platform::setFontColor(label, platform::colors::white);
        bracketSlots[static_cast<size_t>(slot - 1)] = label;
    }

    auto* champion =
        platform::make<platform::DBText>(bracket_, QStringLiteral("DBText31"), QRect());
    champion->setAutoSize(false);
    champion->setWordWrap(true);
    champion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setFontStyle(champion, 14, true, fontFamily);
    platform::setFontColor(champion, platform::colors::white);
    champion->setHint(QStringLiteral("Current Kestrawyn 98 Champion"));
    bracketSlots[30] = champion;

    // The bout selectors at the left of each pair, one group on the form.
    for (int bout = 1; bout <= 15; ++bout) {
        const auto c = static_cast<size_t>(columnOfBout(bout));
        auto* radio = platform::make<platform::RadioButton>(
            bracket_, QStringLiteral("RadioButton%1").arg(bout), QRect(), QString());
        // The column's colour fills the circle, the white dot marks the choice.
        QPalette look = radio->palette();
        look.setColor(QPalette::Base, columnColours[c]);
        look.setColor(QPalette::Text, platform::colors::white);
        look.setColor(QPalette::WindowText, platform::colors::white);
        radio->setPalette(look);
        radio->setHint(boutHint);
        boutButtons[static_cast<size_t>(bout - 1)] = radio;

        // The bracket rules: ticks from both bracketSlots, a bar between them
        // and a stub into the next column at the bout's centre.
        const QString prefix = QStringLiteral("Rule%1").arg(bout);
        for (size_t part = 0; part < 4; ++part)
            boutRules_[static_cast<size_t>(bout - 1)][part] = makeRule(
                bracket_, prefix + QLatin1Char(static_cast<char>('a' + part)), columnColours[c]);
    }

    Label3 = platform::makeLabel(bracket_, QStringLiteral("Label3"), QRect(), QString(),
                                 {12, true, platform::colors::white});
    Label4 = platform::makeLabel(bracket_, QStringLiteral("Label4"), QRect(), QStringLiteral("v"),
                                 {12, true, platform::colors::white});
    Label5 = platform::makeLabel(bracket_, QStringLiteral("Label5"), QRect(), QString(),
                                 {12, true, platform::colors::white});
}

// The panel runs down the left edge, the picture and the bracket fill the rest.
void TTournament32::layOut(const QSize& client) {
    platform::Form::layOut(client);
    Image1->setGeometry(panelWidth, 0, client.width() - panelWidth, client.height());
    Panel1->setGeometry(0, 0, panelWidth, client.height());
    bracket_->setGeometry(panelWidth, 0, client.width() - panelWidth, client.height());
    placeBracket(client.width() - panelWidth, client.height());
    fitNames();
}

void TTournament32::placeBracket(int width, int height) {
    const int left = gap;
    const int columnWidth = (width - left - gap - 4 * gap - 10) / 5;
    const int top = 6;
    const int pitch = (height - 2 * top) / 8;

    auto columnLeft = [&](int column) { return left + column * (columnWidth + gap); };

    // Vertical centre of every slot: the first column by its boutButtons, later
    // columns at the centre of the bout whose winner they hold.
    std::array<int, 32> centre{};
    for (int bout = 0; bout < 8; ++bout) {
        const int middle = top + bout * pitch + pitch / 2;
        centre[static_cast<size_t>(firstColumnSlots[static_cast<size_t>(2 * bout)])] = middle - 21;
        centre[static_cast<size_t>(firstColumnSlots[static_cast<size_t>(2 * bout + 1)])] =
            middle + 21;
    }
    auto boutCentre = [&](int bout) {
        const tournament::Bout& pair = tournament::boutTable[static_cast<size_t>(bout - 1)];
        return (centre[static_cast<size_t>(pair.redSlot)] +
                centre[static_cast<size_t>(pair.blueSlot)]) /
               2;
    };
    for (int bout = 1; bout <= 15; ++bout)
        centre[static_cast<size_t>(16 + bout)] = boutCentre(bout);

    std::array<int, 4> columnTop{height, height, height, height};
    std::array<int, 4> columnBottom{0, 0, 0, 0};
    for (int slot = 1; slot <= 30; ++slot) {
        const auto c = static_cast<size_t>(columnOfSlot(slot));
        columnTop[c] = std::min(columnTop[c], centre[static_cast<size_t>(slot)] - slotHeight / 2);
        columnBottom[c] =
            std::max(columnBottom[c], centre[static_cast<size_t>(slot)] + slotHeight / 2);
    }

    for (size_t c = 0; c < 4; ++c)
        columnShapes[c]->setGeometry(columnLeft(static_cast<int>(c)), columnTop[c] - 4, columnWidth,
                                     columnBottom[c] - columnTop[c] + 8);

    const int ruleInset = 8;
    for (int slot = 1; slot <= 30; ++slot) {
        const int x = columnLeft(columnOfSlot(slot));
        const int y = centre[static_cast<size_t>(slot)];
        bracketSlots[static_cast<size_t>(slot - 1)]->setGeometry(
            x + 6, y - slotHeight / 2, columnWidth - ruleInset - 14, slotHeight);
    }
    bracketSlots[30]->setGeometry(columnLeft(4), centre[31] - 45, width - gap - columnLeft(4), 90);

    for (int bout = 1; bout <= 15; ++bout) {
        const int c = columnOfBout(bout);
        const int x = columnLeft(c);
        const int y = boutCentre(bout);
        boutButtons[static_cast<size_t>(bout - 1)]->setGeometry(x + 5, y - 7, 15, 14);

        const tournament::Bout& pair = tournament::boutTable[static_cast<size_t>(bout - 1)];
        const int barX = x + columnWidth - ruleInset;
        const int redY = centre[static_cast<size_t>(pair.redSlot)];
        const int blueY = centre[static_cast<size_t>(pair.blueSlot)];
        auto& rules = boutRules_[static_cast<size_t>(bout - 1)];
        rules[0]->setGeometry(barX - 6, redY, 7, 1);
        rules[1]->setGeometry(barX - 6, blueY, 7, 1);
        // The bar runs from the upper slot down, whichever corner that is.
        rules[2]->setGeometry(barX, std::min(redY, blueY), 1, std::abs(blueY - redY) + 1);
        rules[3]->setGeometry(barX, y, columnLeft(c + 1) - barX + 4, 1);
    }

    const int namesTop = columnBottom[2] + 8;
    const int namesLeft = columnLeft(2);
    const int namesWidth = width - gap - namesLeft;
    const int lineHeight = std::min(22, (height - namesTop - 4) / 3);
    Label3->setGeometry(namesLeft, namesTop, namesWidth, lineHeight);
    Label4->setGeometry(namesLeft, namesTop + lineHeight, namesWidth, lineHeight);
    Label5->setGeometry(namesLeft, namesTop + 2 * lineHeight, namesWidth, lineHeight);
}

// A long name takes a smaller type until it fits its slot whole.
void TTournament32::fitNames() {
    for (size_t i = 0; i < bracketSlots.size(); ++i) {
        platform::DBText* label = bracketSlots[i];
        const int largest = i == 30 ? 14 : 8;
        for (int size = largest; size >= 5; --size) {
            platform::setFontStyle(label, size, true, fontFamily);
            const QRect needed = label->fontMetrics().boundingRect(
                label->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft, label->caption());
            if (needed.height() <= label->height() && needed.width() <= label->width())
                break;
        }
    }
}

// A reader names each bout's selector by the two places of the bracket shown.
void TTournament32::nameBouts() {
    const auto place = [this](int slot) {
        const QString name = bracketSlots[static_cast<size_t>(slot - 1)]->caption();
        if (!name.isEmpty())
            return name;
        if (slot > entrants)
            return QStringLiteral("winner of bout %1").arg(slot - entrants);
        return QStringLiteral("no fighter");
    };
    for (size_t i = 0; i < boutButtons.size(); ++i) {
        const tournament::Bout& bout = tournament::boutTable[i];
        boutButtons[i]->setAccessibleName(QStringLiteral("Bout %1: %2 v %3")
                                              .arg(i + 1)
                                              .arg(place(bout.redSlot), place(bout.blueSlot)));
    }
}

void TTournament32::FormCreate() {
    if (platform::random(2) == 0)
        Image1->loadFromFile(QStringLiteral("10.bmp"));
    else
        Image1->loadFromFile(QStringLiteral("crowd.bmp"));
}

void TTournament32::ResumeTournament(const QString& divisionName) {
    tournamentquery->reopen(bracketRowOf(divisionName));
}

void TTournament32::SpeedButton9713Click() {
    ResumeTournament(text(database::divisions[0].name));
}
void TTournament32::SpeedButton9714Click() {
    ResumeTournament(text(database::divisions[1].name));
}
void TTournament32::SpeedButton9716Click() {
    ResumeTournament(text(database::divisions[2].name));
}
void TTournament32::SpeedButton9715Click() {
    ResumeTournament(text(database::divisions[3].name));
}
void TTournament32::SpeedButton9717Click() {
    ResumeTournament(text(database::divisions[4].name));
}
void TTournament32::SpeedButton9718Click() {
    ResumeTournament(text(database::divisions[5].name));
}
void TTournament32::SpeedButton9720Click() {
    ResumeTournament(text(database::divisions[6].name));
}
void TTournament32::SpeedButton9719Click() {
    ResumeTournament(text(database::divisions[7].name));
}

void TTournament32::SpeedButton973Click() {
    if (!tournamentquery->active())
        tournamentquery->open();
    // A division without a bracket row has nothing to clear, and a row must
    // never be written without its division's name.
    if (tournamentquery->isEmpty())
        return;
    writeSlots(1, QStringList(30, QString()));
    tournamentquery->refresh();
}

void TTournament32::writeSlots(int first, const QStringList& names) {
    try {
        tournamentquery->edit();
        for (qsizetype i = 0; i < names.size(); ++i)
            tournamentquery->fieldByName(QString::number(first + i)).setAsString(names[i]);
        tournamentquery->post();
    } catch (const std::exception&) {
        rereadBracket();
        throw;
    }
}

void TTournament32::rereadBracket() {
    // An edit left pending would be posted by the next write to the row.
    if (boutRow_ != nullptr)
        boutRow_->cancel();
    tournamentquery->cancel();
    if (!tournamentquery->active())
        return;
    try {
        tournamentquery->refresh();
    } catch (const std::exception&) {
        // What the row holds in memory may be a write the file never kept.
        tournamentquery->close();
    }
}

platform::Query* TTournament32::bracketRow(const QString& division) {
    if (boutRow_ == nullptr) {
        boutRow_ = new platform::Query(this);
        boutRow_->setDatabaseName(QStringLiteral("K98"));
        boutRow_->setRequestLive(true);
    }
    boutRow_->reopen(bracketRowOf(division));
    return boutRow_;
}

void TTournament32::SpeedButton974Click() {
    champs->showModal();
}

void TTournament32::SpeedButton971Click() {
    close();
}

namespace {

QString fighterName() {
    return DataModule1->FighterQuery->fieldByName(QStringLiteral("FighterName")).asString();
}

// The first sixteen fighters in the query's order; past the last row the
// last name repeats.
QStringList orderedPicks() {
    platform::Query* fighters = DataModule1->FighterQuery;
    QStringList picks{fighterName()};
    while (picks.size() < entrants) {
        fighters->next();
        picks << fighterName();
    }
    return picks;
}

// The name `rows` rows on from the first, back on the first row after.
QString nameAfter(int rows) {
    platform::Query* fighters = DataModule1->FighterQuery;
    fighters->moveBy(rows);
    const QString name = fighterName();
    fighters->first();
    return name;
}

// Sixteen different fighters in random order, each attempt one draw. A
// division of fewer than sixteen places each of its fighters once and then
// repeats the last of its list, as the ordered draws do, so the draw ends.
QStringList randomPicks() {
    platform::Query* fighters = DataModule1->FighterQuery;
    int count = 0;
    do {
        fighters->next();
        ++count;
    } while (!fighters->eof());
    fighters->first();
    const int distinct = std::min(entrants, fighters->recordCount());
    QStringList picks;
    while (picks.size() < distinct) {
        const QString candidate = nameAfter(platform::random(count));
        if (!picks.contains(candidate))
            picks << candidate;
    }
    if (picks.size() < entrants) {
        fighters->last();
        const QString last = fighterName();
        fighters->first();
        while (picks.size() < entrants)
            picks << last;
    }
    return picks;
}

} // namespace

void TTournament32::BuildTournamentDraw(const QString& divisionCode, const QString& divisionName) {
    const int criterion = OrderBy->itemIndex();
    if (criterion < 0)
        return;
    platform::Query* fighters = DataModule1->FighterQuery;
    DataModule1->ListDivisionFighters(
        divisionCode, {QStringLiteral("Select * from fighters"),
                       QStringLiteral("where PresentDivision='%1'").arg(divisionCode),
                       text(drawCriteria[static_cast<size_t>(criterion)].orderLine)});
    fighters->first();
    const QStringList picks = criterion == randomCriterion ? randomPicks() : orderedPicks();

    // The division's row becomes the open one, as its resume makes it.
    ResumeTournament(divisionName);
    // The game never creates a bracket row; without one there is nothing to write.
    if (tournamentquery->isEmpty())
        return;
    // The entrants, then the results of the new tournament's bouts, all undecided.
    writeSlots(1, picks + QStringList(30 - entrants, QString()));
}

void TTournament32::SpeedButton975Click() {
    BuildTournamentDraw(text(database::divisions[0].code), text(database::divisions[0].name));
}
void TTournament32::SpeedButton976Click() {
    BuildTournamentDraw(text(database::divisions[1].code), text(database::divisions[1].name));
}
void TTournament32::SpeedButton977Click() {
    BuildTournamentDraw(text(database::divisions[2].code), text(database::divisions[2].name));
}
void TTournament32::SpeedButton978Click() {
    BuildTournamentDraw(text(database::divisions[3].code), text(database::divisions[3].name));
}
void TTournament32::SpeedButton979Click() {
    BuildTournamentDraw(text(database::divisions[4].code), text(database::divisions[4].name));
}
void TTournament32::SpeedButton9711Click() {
    BuildTournamentDraw(text(database::divisions[5].code), text(database::divisions[5].name));
}
void TTournament32::SpeedButton9710Click() {
    BuildTournamentDraw(text(database::divisions[6].code), text(database::divisions[6].name));
}
void TTournament32::SpeedButton9712Click() {
    BuildTournamentDraw(text(database::divisions[7].code), text(database::divisions[7].name));
}

QString TTournament32::boutName(int bout) {
    if (bout == 15)
        return QStringLiteral("The final");
    if (bout >= 13)
        return QStringLiteral("Semi-final %1").arg(bout - 12);
    if (bout >= 9)
        return QStringLiteral("Quarter-final %1").arg(bout - 8);
    return QStringLiteral("First-round bout %1").arg(bout);
}

void TTournament32::SpeedButton972Click() {
    const auto checked =
        std::find_if(boutButtons.begin(), boutButtons.end(),
                     [](const platform::RadioButton* b) { return b->isChecked(); });
    if (checked == boutButtons.end()) {
        // The mark says where the result of a bout under way goes; it stays.
        if (!Mainbar->boutUnderWay())
            FightSetup->tournamentmode->show();
        return;
    }
    const int number = static_cast<int>(checked - boutButtons.begin()) + 1;
    // A bracket closed after a failed read is read again from the file.
    if (!tournamentquery->active())
        tournamentquery->open();
    const tournament::Bout& bout = tournament::boutTable[static_cast<size_t>(number - 1)];
    const QString red = tournamentquery->fieldByName(QString::number(bout.redSlot)).asString();
    const QString blue = tournamentquery->fieldByName(QString::number(bout.blueSlot)).asString();
    // Without both fighters the corners would keep whoever was loaded last,
    // and he would be fought, and counted, in the bracket's place.
    const QString which = boutName(number);
    if (red.isEmpty() || blue.isEmpty()) {
        platform::showInformation(
            QStringLiteral("%1 cannot be fought yet: both of its places in the bracket must "
                           "hold a fighter")
                .arg(which));
        return;
    }
    for (const QString& name : {red, blue}) {
        if (!DataModule1->Fightertable->findKey({name})) {
            platform::showInformation(
                QStringLiteral("%1 cannot be fought: no fighter is named \"%2\"").arg(which, name));
            return;
        }
    }
    if (!MayLoadCorners(red + QStringLiteral(" and ") + blue))
        return;
    FightSetup->tournamentmode->show();
    Label3->setCaption(red);
    Label5->setCaption(blue);
    // A new pair: the bout takes its division from its red fighter.
    MainScreen->BoutLB->setCaption(QString());
    LoadRedCornerByName();
    LoadBlueCornerByName();
    boutStarted =
        StartedBout{tournamentquery->fieldByName(QStringLiteral("Weight")).asString(), number};
    FightSetup->show();
}
