/*
 * Builds the main screen in code. A bevelled menu panel sits on the left, a stretched ring picture
 * in the middle has the current fighter's record drawn over it in data-aware texts, and a
 * one-column fighter grid sits at the right edge. Division buttons list that division's fighters
 * through DataModule1, in the order picked in the radio group. The corner buttons copy the current
 * fighter into the red or blue corner when the bout allows it. The grid and record texts show
 * nothing until bindRecordViews gives them a data source.
 */
#include "shell/Main.h"

#include "database/data1.h"
#include "fight/Fightset.h"
#include "fight/Speedbar.h"
#include "platform/colors.h"
#include "platform/convert.h"
#include "platform/messagebox.h"
#include "shell/champsunit.h"
#include "shell/helpcreditsunit.h"
#include "shell/resetrecordsunit.h"
#include "tournament/tournament32unit.h"

#include <QHeaderView>
#include <array>
#include <string_view>

TMainScreen* MainScreen = nullptr;

namespace {

// The orderings of the list, by item of "Order Fighters ".
struct Ordering {
    std::string_view caption;
    std::string_view orderLine;
};

// Indexed by the radio group's item index, so the order here must match the items. ListDivision
// reads orderLine with at(), so an index outside 0 to 7 throws std::out_of_range.
constexpr std::array<Ordering, 8> orderings{{
    {"By Name", "Order by Surname Asc"},
    {"By Win/Loss %", "Order by PerformancePoints Desc"},
    {"By Fights", "Order by TitleFought desc"},
    {"By Wins", "Order by TitleWon desc"},
    {"By Losses", "Order by TitleLost desc"},
    {"By Draws", "Order by TitleDrawn desc"},
    {"By KO", "Order by TitleKO desc"},
    {"By Rounds", "Order by NumberofRoundsFought desc"},
}};

// The rows of the two record blocks: a caption and the field counted behind it.
struct RecordRow {
    std::string_view caption;
    std::string_view field;
};

// Each row yields a caption label and a right-aligned DBText named after its field plus "DBText".
constexpr std::array<RecordRow, 10> gameRecordRows{{
    {"Fought", "TitleFought"},
    {"Won", "TitleWon"},
    {"Lost", "TitleLost"},
    {"Drawn", "TitleDrawn"},
    {"Disqualified", "TitleDisq"},
    {"By Knockout", "TitleKO"},
    {"Win/Loss", "PerformancePoints"},
    {"No. of Rounds Fought", "NumberofRoundsFought"},
    {"Av. Rounds per Fight", "AverageRounds"},
    {"Tournament Wins", "TournyWins"},
}};
// Positions of "By Knockout" and "Win/Loss" in gameRecordRows; the per cent signs are placed by
// them, so reordering the rows means updating these.
constexpr int knockoutRow = 5;
constexpr int winLossRow = 6;

constexpr std::array<RecordRow, 6> actualRecordRows{{
    {"Fought", "AllFought"},
    {"Won", "AllWon"},
    {"Lost", "AllLost"},
    {"Drawn", "AllDrawn"},
    {"Disqualified", "AllDisq"},
    {"By Knockout", "AllKO"},
}};

using platform::text;

// Layout: the menu panel on the left, the picture with the record area drawn
// over it in the middle, the list at the right edge.
constexpr int panelWidth = 191;
constexpr int pictureWidth = 429;
// 191 + 429 = 620, leaving the grid 180 pixels of the 800-pixel client width.
constexpr int gridLeft = panelWidth + pictureWidth;
// recordLeft is 207 and actualLeft 441, so the real-life block starts 234 pixels to the right of
// the in-game block.
constexpr int recordLeft = panelWidth + 16;
constexpr int actualLeft = panelWidth + 250;
constexpr int rowHeight = 21;

const QString fontFamily = QStringLiteral("Arial");

// The label starts with a zero-size rectangle; callers that need a fixed box turn auto-size off
// and set the geometry themselves.
platform::Label* makeLabel(QWidget* parent, const QString& name, const QString& caption, int x,
                           int y, int pointSize = 9, bool bold = false) {
    auto* label = platform::make<platform::Label>(parent, name, QRect(x, y, 0, 0), caption);
    platform::setFontStyle(label, pointSize, bold, fontFamily);
    label->setCaption(caption);
    return label;
}

} // namespace

TMainScreen::TMainScreen() : platform::Form(QStringLiteral("MainScreen")) {
    setCaption(QString(80, QLatin1Char(' ')) + QStringLiteral("Kestrawyn '98"));
    setClientSize(800, 581);
    setFixedFrame(true);
    move(-4, -4);
    setNoBorderIcons(true);
    // Window managers still offer a close (a close box, Alt+F4, the end of
    // the session); it quits as "Quit Kestrawyn 98" does.
    setClosesOnRequest(true);
    setColor(platform::colors::silver);
    setFontColor(platform::colors::white);
    setFontFamily(fontFamily);

    Image1 = platform::make<platform::Image>(this, QStringLiteral("Image1"),
                                             QRect(panelWidth, 0, pictureWidth, 581));
    Image1->setStretch(true);

    buildPanel();
    buildRecordArea();

    // The grid fills x 620 to 800 over the full client height.
    fightergrid = platform::make<platform::DBGrid>(this, QStringLiteral("fightergrid"),
                                                   QRect(gridLeft, 0, 800 - gridLeft, 581));
    fightergrid->setColumns({QStringLiteral("FighterName")});
    fightergrid->setTitles(false);
    fightergrid->setLines(true);
    platform::setFontStyle(fightergrid, 9, false, fontFamily);
    QPalette cells = fightergrid->palette();
    cells.setColor(QPalette::Base, platform::colors::white);
    cells.setColor(QPalette::Text, platform::colors::black);
    cells.setColor(QPalette::Highlight, platform::colors::navy);
    cells.setColor(QPalette::HighlightedText, platform::colors::white);
    fightergrid->setPalette(cells);
    // The single name column stretches to the grid's width, and horizontal scrolling is off.
    fightergrid->horizontalHeader()->setStretchLastSection(true);
    fightergrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    onCreate = [this] { FormCreate(); };
}

void TMainScreen::buildPanel() {
    Panel1 = platform::make<platform::Panel>(this, QStringLiteral("Panel1"),
                                             QRect(0, 0, panelWidth, 581));
    Panel1->setBevel(true);
    platform::setFontColor(Panel1, platform::colors::black);

    auto* title = platform::make<platform::Label>(Panel1, QStringLiteral("Label1"),
                                                  QRect(4, 8, panelWidth - 8, 22),
                                                  QStringLiteral("Single Fight Mode"));
    title->setAutoSize(false);
    title->setAlignment(Qt::AlignCenter);
    platform::setFontStyle(title, 11, true, fontFamily);
    platform::setFontColor(title, platform::colors::navy);

    const int left = 8;
    // full = 191 - 16 = 175 and half = 87, so two half-width buttons side by side cover 174
    // pixels.
    const int full = panelWidth - 2 * left;
    const int half = full / 2;
    auto button = [this](const QString& name, const QString& caption, const QRect& place,
                         const QString& hint = QString()) {
        auto* b = platform::make<platform::SpeedButton97>(Panel1, name, place, caption);
        platform::setFontStyle(b, 9, true, fontFamily);
        b->setHint(hint);
        return b;
    };

    SpeedButton971 =
        button(QStringLiteral("SpeedButton971"), QStringLiteral("Red"), QRect(left, 36, half, 26),
               QStringLiteral("Select Fighter for Red Corner"));
    // The corner buttons are restyled after the lambda's 9-point bold, to 11-point bold in their
    // corner's colour.
    platform::setFontColor(SpeedButton971, platform::colors::red);
    platform::setFontStyle(SpeedButton971, 11, true, fontFamily);
    SpeedButton9714 =
        button(QStringLiteral("SpeedButton9714"), QStringLiteral("Blue"),
               QRect(left + half, 36, half, 26), QStringLiteral("Select Fighter for Blue Corner"));
    platform::setFontColor(SpeedButton9714, platform::colors::blue);
    platform::setFontStyle(SpeedButton9714, 11, true, fontFamily);
    SpeedButton972 =
        button(QStringLiteral("SpeedButton972"), QStringLiteral("Clear Fighters"),
               QRect(left, 64, full, 22), QStringLiteral("Clear both Red and Blue Corners"));
    SpeedButton9716 = button(QStringLiteral("SpeedButton9716"), QStringLiteral("Go to Fight"),
                             QRect(left, 88, full, 22), QStringLiteral("Go to Fight Sequence"));

    platform::make<platform::Bevel>(Panel1, QStringLiteral("Bevel1"), QRect(left, 116, full, 2));

    // The division buttons in two columns, heaviest first, in the order of the divisions.
    const std::array<platform::SpeedButton97**, 8> divisionButtons{
        &SpeedButton975, &SpeedButton976,  &SpeedButton977,  &SpeedButton978,
        &SpeedButton979, &SpeedButton9711, &SpeedButton9710, &SpeedButton9712};
    // Both arrays have eight entries, so database::divisions must have no more than eight, or the
    // loop indexes past them.
    const std::array<const char*, 8> divisionNames{
        "SpeedButton975", "SpeedButton976",  "SpeedButton977",  "SpeedButton978",
        "SpeedButton979", "SpeedButton9711", "SpeedButton9710", "SpeedButton9712"};
    for (size_t i = 0; i < database::divisions.size(); ++i) {
        const database::Division& division = database::divisions[i];
        // For i = 5: column 1 and row 2 give x = 8 + 87 = 95 and y = 124 + 46 = 170. The fourth
        // row ends at 215, above the radio group at 222.
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        platform::SpeedButton97* b =
            button(QString::fromLatin1(divisionNames[i]), text(division.buttonCaption),
                   QRect(left + column * half, 124 + row * 23, half, 22),
                   QStringLiteral("Select Weight Division"));
        platform::setFontStyle(b, 9, false, fontFamily);
        // The handler keeps a reference to the element of database::divisions, not a copy.
        b->onClick = [this, &division] { ListDivision(division); };
        *divisionButtons[i] = b;
    }

    OrderBy = platform::make<platform::RadioGroup>(Panel1, QStringLiteral("OrderBy"),
                                                   QRect(left, 222, full, 178),
                                                   QStringLiteral("Order Fighters "));
    QStringList items;
    for (const Ordering& ordering : orderings)
        items << text(ordering.caption);
    platform::setFontStyle(OrderBy, 9, false, fontFamily);
    OrderBy->setItems(items);
    // "By Name" is selected at the start, so ListDivision finds an ordering even before the player
    // picks one.
    OrderBy->setItemIndex(0);

    platform::make<platform::Bevel>(Panel1, QStringLiteral("Bevel2"), QRect(left, 408, full, 2));

    SpeedButton973 = button(QStringLiteral("SpeedButton973"), QStringLiteral("Tournament Mode"),
                            QRect(left, 416, full, 22));
    SpeedButton9715 = button(QStringLiteral("SpeedButton9715"),
                             QStringLiteral("View Fighter Tables"), QRect(left, 440, full, 22));
    SpeedButton9713 = button(QStringLiteral("SpeedButton9713"),
                             QStringLiteral("Clear Fighter Records"), QRect(left, 464, full, 22));
    SpeedButton9718 = button(QStringLiteral("SpeedButton9718"), QStringLiteral("Help and Credits"),
                             QRect(left, 488, full, 22));
    SpeedButton974 = button(QStringLiteral("SpeedButton974"), QStringLiteral("Quit Kestrawyn 98"),
                            QRect(left, 548, full, 22));

    SpeedButton971->onClick = [this] { SpeedButton971Click(); };
    SpeedButton9714->onClick = [this] { SpeedButton9714Click(); };
    SpeedButton972->onClick = [this] { SpeedButton972Click(); };
    SpeedButton9716->onClick = [this] { SpeedButton9716Click(); };
    SpeedButton973->onClick = [this] { SpeedButton973Click(); };
    SpeedButton9715->onClick = [this] { SpeedButton9715Click(); };
    SpeedButton9713->onClick = [this] { SpeedButton9713Click(); };
    SpeedButton9718->onClick = [this] { SpeedButton9718Click(); };
    SpeedButton974->onClick = [this] { SpeedButton974Click(); };
}

// Each count is 19 pixels high (rowHeight - 2) and goes into recordViews_, so bindRecordViews
// reaches it.
void TMainScreen::recordValue(const QString& name, const QString& field, int x, int y, int width) {
    auto* value = platform::make<platform::DBText>(this, name, QRect(x, y, width, rowHeight - 2));
    value->setAutoSize(false);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setFontStyle(value, 9, true, fontFamily);
    value->setDataField(field);
    recordViews_.push_back(value);
}

void TMainScreen::buildRecordArea() {
    const int width = pictureWidth - 32;
    // next() names the record area's plain labels Label2, Label3 and so on, in creation order;
    // Label1 is the panel title.
    int label = 2;
    auto next = [&label] { return QStringLiteral("Label%1").arg(label++); };

    WeightLB = makeLabel(this, QStringLiteral("WeightLB"), QString(), recordLeft, 12, 12, true);
    WeightLB->setAutoSize(false);
    WeightLB->setGeometry(recordLeft, 12, width, 22);
    // Hidden. pressCorner compares its caption with the fighter's division, and Clear Fighters
    // empties it.
    BoutLB = makeLabel(this, QStringLiteral("BoutLB"), QString(), recordLeft, 12);
    BoutLB->setVisible(false);

    // Like recordValue, each text goes into recordViews_ to be bound along with the rest.
    auto field = [this](const QString& name, const QString& dataField, const QRect& place,
                        int pointSize, bool bold) {
        auto* view = platform::make<platform::DBText>(this, name, place);
        view->setAutoSize(false);
        platform::setFontStyle(view, pointSize, bold, fontFamily);
        view->setDataField(dataField);
        recordViews_.push_back(view);
        return view;
    };
    FighterNameDBText = field(QStringLiteral("FighterNameDBText"), QStringLiteral("FighterName"),
                              QRect(recordLeft, 38, width, 34), 18, true);
    HomeTownDBText = field(QStringLiteral("HomeTownDBText"), QStringLiteral("HomeTown"),
                           QRect(recordLeft, 76, width, 20), 10, false);
    CountryStateDBText = field(QStringLiteral("CountryStateDBText"), QStringLiteral("CountryState"),
                               QRect(recordLeft, 96, width, 20), 10, false);
    makeLabel(this, next(), QStringLiteral("Date of winning title at weight"), recordLeft, 126, 8);
    ChampionshipDBText = field(QStringLiteral("ChampionshipDBText"), QStringLiteral("Championship"),
                               QRect(recordLeft, 142, width, 36), 9, true);
    ChampionshipDBText->setWordWrap(true);
    ChampionshipDBText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The in-game record on the left, the real-life record on the right; the
    // counts stand right-aligned in one column behind their captions. A dark
    // plate keeps them readable over the ring.
    const int top = 196;
    // The plate covers y 190 to 446. The last in-game row, row(9) = 413, ends at 432, inside it.
    auto* recordPlate = platform::make<platform::Shape>(
        this, QStringLiteral("Shape1"), QRect(recordLeft - 8, top - 6, width + 16, 256));
    // Black at alpha 170 of 255, so the picture still shows through.
    recordPlate->setBrush(QColor(0, 0, 0, 170));
    recordPlate->setPen(platform::colors::gray, 1);
    makeLabel(this, next(), QStringLiteral("Kestrawyn '98 Record"), recordLeft, top, 11, true);
    makeLabel(this, next(), QStringLiteral("Actual Record"), actualLeft, top, 11, true);

    const int valueLeft = recordLeft + 132;
    const int valueWidth = 40;
    // row(i) = 224 + 21 * i; for example, the win/loss row is row(6) = 350.
    auto row = [&](int index) { return top + 28 + index * rowHeight; };
    auto block = [&](const auto& rows, int captionLeft, int countLeft) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const int index = static_cast<int>(i);
            // Captions sit one pixel below their counts.
            makeLabel(this, next(), text(rows[i].caption), captionLeft, row(index) + 1);
            const QString field = text(rows[i].field);
            recordValue(field + QStringLiteral("DBText"), field, countLeft, row(index), valueWidth);
        }
    };
    block(gameRecordRows, recordLeft, valueLeft);
    // In the real-life block, captions start at 441 and counts at 531.
    block(actualRecordRows, actualLeft, actualLeft + 90);

    // The knockout share and the win percentage carry a per cent sign.
    recordValue(QStringLiteral("KOaverageDBText"), QStringLiteral("KOaverage"),
                valueLeft + valueWidth + 2, row(knockoutRow), 28);
    makeLabel(this, next(), QStringLiteral("%"), valueLeft + valueWidth + 31, row(knockoutRow) + 1,
              9, true);
    makeLabel(this, next(), QStringLiteral("%"), valueLeft + valueWidth + 1, row(winLossRow) + 1, 9,
              true);

    // The two corners of the next bout, in their colours on a light plate, at
    // the foot of the record area.
    auto* cornerPlate = platform::make<platform::Shape>(this, QStringLiteral("Shape2"),
                                                        QRect(recordLeft - 8, 494, width + 16, 66));
    cornerPlate->setBrush(QColor(192, 192, 192, 215));
    cornerPlate->setPen(platform::colors::gray, 1);
    // Small tags say which corner each line is, also while both are empty.
    const int tagWidth = 92;
    platform::Label* redTag =
        makeLabel(this, next(), QStringLiteral("Red Corner"), recordLeft, 506, 9, true);
    platform::setFontColor(redTag, platform::colors::maroon);
    platform::Label* blueTag =
        makeLabel(this, next(), QStringLiteral("Blue Corner"), recordLeft, 534, 9, true);
    platform::setFontColor(blueTag, platform::colors::navy);
    // Created at y 0 with no size, then given a fixed box that starts tagWidth to the right of its
    // tag: x 299, 305 pixels wide.
    RedCornerLB =
        makeLabel(this, QStringLiteral("RedCornerLB"), QString(), recordLeft, 0, 13, true);
    RedCornerLB->setAutoSize(false);
    RedCornerLB->setGeometry(recordLeft + tagWidth, 499, width - tagWidth, 28);
    platform::setFontColor(RedCornerLB, platform::colors::red);
    BlueCornerLB =
        makeLabel(this, QStringLiteral("BlueCornerLB"), QString(), recordLeft, 0, 13, true);
    BlueCornerLB->setAutoSize(false);
    BlueCornerLB->setGeometry(recordLeft + tagWidth, 527, width - tagWidth, 28);
    platform::setFontColor(BlueCornerLB, platform::colors::blue);
}

// The grid and every record text share one source, so moving in the grid changes the record shown.
void TMainScreen::bindRecordViews(platform::DataSource* source) {
    fightergrid->setDataSource(source);
    for (platform::DBText* view : recordViews_)
        view->setDataSource(source);
}

void TMainScreen::FormCreate() {
    Image1->loadFromFile(QStringLiteral("37.bmp"));
}

void TMainScreen::ListDivision(const database::Division& division) {
    // The query is built from three parts; with item 1, for example, the last part is "Order by
    // PerformancePoints Desc".
    const int item = OrderBy->itemIndex();
    DataModule1->ListDivisionFighters(
        text(division.code), {QStringLiteral("Select * from fighters"),
                              QStringLiteral("where PresentDivision='%1'").arg(text(division.code)),
                              text(orderings.at(static_cast<size_t>(item)).orderLine)});
}

// A corner press loads the current fighter while no division is recorded for
// the bout or he is of the recorded one, whatever another screen has listed.
void TMainScreen::pressCorner(bool red) {
    // The current fighter is the one at DataModule1's FighterQuery, not necessarily the row
    // selected here.
    if (!MayLoadCorners(
            DataModule1->FighterQuery->fieldByName(QStringLiteral("FighterName")).asString()))
        return;
    const QString division = DivisionOf(*DataModule1->FighterQuery);
    // An empty BoutLB caption means no division is recorded, so any fighter may load.
    if (!BoutLB->caption().isEmpty() && division != BoutLB->caption()) {
        platform::showInformation(QStringLiteral("Fighters must be from the same weight division"));
        return;
    }
    if (red)
        LoadRedCornerFromList();
    else
        LoadBlueCornerFromList();
    // A fighter from the list makes the bout being set up a single bout.
    FightSetup->tournamentmode->hide();
}

void TMainScreen::SpeedButton971Click() {
    pressCorner(true);
}

void TMainScreen::SpeedButton9714Click() {
    pressCorner(false);
}

void TMainScreen::SpeedButton972Click() {
    BoutLB->setCaption(QString());
    RedCornerLB->setCaption(QString());
    BlueCornerLB->setCaption(QString());
}

void TMainScreen::SpeedButton9716Click() {
    // A bout under way stays the kind of bout it began as: the tournament
    // bout's winner still goes into the bracket.
    if (!Mainbar->boutUnderWay())
        FightSetup->tournamentmode->hide();
    FightSetup->show();
}

// Runs modally: the main screen is held and takes no input until the tournament form closes.
void TMainScreen::SpeedButton973Click() {
    Tournament32->showModal();
}

void TMainScreen::SpeedButton9715Click() {
    champs->showModal();
}

void TMainScreen::SpeedButton9713Click() {
    // Shown without a modal loop, so the main screen keeps taking input meanwhile.
    ResetRecords->show();
}

void TMainScreen::SpeedButton9718Click() {
    HelpCredits->showModal();
}

// Goes through the form's close query like a window-system close, which setClosesOnRequest treats
// the same way.
void TMainScreen::SpeedButton974Click() {
    close();
}
