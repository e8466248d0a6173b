/*
 * Builds and drives the fighter tables form: a silver panel on the left holds the division choice
 * and the ranking buttons, and on the right a see-through grid sits over a crowd picture, under a
 * bar of header buttons lined up with the grid's columns. The panel buttons and most header
 * buttons all lead to ShowFighterTable. It pairs the chosen division code with a TableCriterion
 * and hands a three-line select to DataModule1->ListDivisionFighters. The grid reads
 * DataModule1->DataSource2, so DataModule1 must exist before this form is constructed. On each
 * show the division choice is set to the division the shared listing holds, and the crowd picture
 * is loaded again.
 */
#include "shell/champsunit.h"

#include "database/data1.h"
#include "platform/colors.h"
#include "platform/convert.h"

Tchamps* champs = nullptr;

namespace {

using platform::text;

const QString fontFamily = QStringLiteral("Arial");

// Layout: the choices in a panel on the left, the ranking over the crowd on
// the right, each header button standing exactly over its column.
constexpr int clientWidth = 786;
constexpr int clientHeight = 564;
constexpr int panelWidth = 164;
// The grid starts 6 pixels right of the panel, at 164 + 6 = 170.
constexpr int gridLeft = panelWidth + 6;
constexpr int headerTop = 14;
constexpr int headerHeight = 36;
// The grid starts just under the header strip: 14 + 36 + 2 = 52.
constexpr int gridTop = headerTop + headerHeight + 2;
constexpr int nameWidth = 134;
constexpr int figureWidth = 45;
// This counts every column after the name. Nine are figureWidth wide and the tenth is lastWidth
// wide, so the columns total 134 + 9 * 45 + 51 = 590 pixels.
constexpr int figureColumns = 10;
constexpr int lastWidth = 51;
// The last heading is widened by this much so the header bar also spans the grid's vertical scroll
// bar.
constexpr int scrollBarRoom = 16;

} // namespace

Tchamps::Tchamps() : platform::Form(QStringLiteral("champs")) {
    setCaption(QStringLiteral("Current Kestrawyn '98 Records"));
    setClientSize(clientWidth, clientHeight);
    setFixedFrame(true);
    setNoBorderIcons(true);
    setCentred(true);
    setColor(platform::colors::black);
    setFontColor(platform::colors::white);
    setFontFamily(fontFamily);

    // The crowd picture fills everything right of the panel: x = 164 and width 786 - 164 = 622,
    // across the full height.
    Image2 = platform::make<platform::Image>(
        this, QStringLiteral("Image2"),
        QRect(panelWidth, 0, clientWidth - panelWidth, clientHeight));
    Image2->setStretch(true);

    buildPanel();
    buildTable();

    onShow = [this] { FormShow(); };
}

void Tchamps::buildPanel() {
    Panel1 = platform::make<platform::Panel>(this, QStringLiteral("Panel1"),
                                             QRect(0, 0, panelWidth, clientHeight));
    Panel1->setBevel(true);
    platform::setBackground(Panel1, platform::colors::silver);
    platform::setFontColor(Panel1, platform::colors::black);

    const int left = 8;
    // Controls get an 8-pixel margin on each side of the panel, so full = 164 - 16 = 148.
    const int full = panelWidth - 2 * left;

    Weights = platform::make<platform::RadioGroup>(Panel1, QStringLiteral("Weights"),
                                                   QRect(left, 8, full, 212),
                                                   QStringLiteral("Select Weight"));
    platform::setFontStyle(Weights, 9, false, fontFamily);
    Weights->setItems({QStringLiteral("Heavyweight"), QStringLiteral("Light-heavyweight"),
                       QStringLiteral("Middleweight"), QStringLiteral("Welterweight"),
                       QStringLiteral("Lightweight"), QStringLiteral("Featherweight"),
                       QStringLiteral("Bantamweight"), QStringLiteral("Flyweight"),
                       QStringLiteral("All Fighters")});
    // Heavyweight is chosen until FormShow picks the division that is actually listed.
    Weights->setItemIndex(0);

    GroupBox1 = platform::make<platform::GroupBox>(Panel1, QStringLiteral("GroupBox1"),
                                                   QRect(left, 230, full, 228),
                                                   QStringLiteral("View Fighters by"));
    platform::setFontStyle(GroupBox1, 9, false, fontFamily);

    int row = 0;
    // row is captured by reference, so each call puts its button 25 pixels below the one before.
    // The eight buttons start at 24, 49, … 199, and the last one ends at 222, inside the 228-high
    // group box.
    auto criterion = [this, &row](const QString& name, const QString& caption) {
        auto* b = platform::make<platform::SpeedButton97>(
            GroupBox1, name, QRect(8, 24 + row++ * 25, GroupBox1->width() - 16, 23), caption);
        platform::setFontStyle(b, 9, true, fontFamily);
        return b;
    };
    SpeedButton972 = criterion(QStringLiteral("SpeedButton972"), QStringLiteral("Fights"));
    SpeedButton973 = criterion(QStringLiteral("SpeedButton973"), QStringLiteral("Wins"));
    SpeedButton974 = criterion(QStringLiteral("SpeedButton974"), QStringLiteral("Losses"));
    SpeedButton975 = criterion(QStringLiteral("SpeedButton975"), QStringLiteral("Draws"));
    SpeedButton976 = criterion(QStringLiteral("SpeedButton976"), QStringLiteral("KOs"));
    SpeedButton977 = criterion(QStringLiteral("SpeedButton977"), QStringLiteral("Rounds"));
    SpeedButton9718 = criterion(QStringLiteral("SpeedButton9718"), QStringLiteral("Win %"));
    SpeedButton9719 = criterion(QStringLiteral("SpeedButton9719"), QStringLiteral("Tournys"));

    // The bevel (y = 518) and the Close button (y = 526, height 28) are anchored to the bottom of
    // the panel, below the group box.
    platform::make<platform::Bevel>(Panel1, QStringLiteral("Bevel1"),
                                    QRect(left, clientHeight - 46, full, 2));
    SpeedButton971 = platform::make<platform::SpeedButton97>(
        Panel1, QStringLiteral("SpeedButton971"), QRect(left, clientHeight - 38, full, 28),
        QStringLiteral("Close Records"));
    platform::setFontStyle(SpeedButton971, 10, true, fontFamily);

    SpeedButton972->onClick = [this] { SpeedButton972Click(); };
    SpeedButton973->onClick = [this] { SpeedButton973Click(); };
    SpeedButton974->onClick = [this] { SpeedButton974Click(); };
    SpeedButton975->onClick = [this] { SpeedButton975Click(); };
    SpeedButton976->onClick = [this] { SpeedButton976Click(); };
    SpeedButton977->onClick = [this] { SpeedButton977Click(); };
    SpeedButton9718->onClick = [this] { SpeedButton9718Click(); };
    SpeedButton9719->onClick = [this] { SpeedButton9719Click(); };
    SpeedButton971->onClick = [this] { SpeedButton971Click(); };
}

void Tchamps::buildTable() {
    // This leaves a 6-pixel margin on the right: 786 - 170 - 6 = 610. That is enough for the 590
    // pixels of columns, the 16-pixel scroll bar and the grid's frame.
    const int gridWidth = clientWidth - gridLeft - 6;

    // A dark strip keeps the white headings readable over the crowd.
    auto* strip = platform::make<platform::Shape>(
        this, QStringLiteral("Shape1"), QRect(gridLeft, headerTop, gridWidth, headerHeight));
    // Alpha 190 of 255 keeps the strip mostly dark while the picture still shows faintly through
    // it.
    strip->setBrush(QColor(0, 0, 0, 190));
    strip->setPen(platform::colors::gray, 1);

    DBGrid1 = platform::make<platform::DBGrid>(
        this, QStringLiteral("DBGrid1"),
        QRect(gridLeft, gridTop, gridWidth, clientHeight - gridTop - 6));
    // widths comes out as {134, 45 × 9, 51}, one width for each of the eleven field names below,
    // in order.
    QList<int> widths{nameWidth};
    for (int i = 1; i < figureColumns; ++i)
        widths << figureWidth;
    widths << lastWidth;
    DBGrid1->setColumns({QStringLiteral("FighterName"), QStringLiteral("TitleFought"),
                         QStringLiteral("TitleWon"), QStringLiteral("TitleLost"),
                         QStringLiteral("TitleDrawn"), QStringLiteral("TitleKO"),
                         QStringLiteral("PerformancePoints"),
                         QStringLiteral("NumberofRoundsFought"), QStringLiteral("AverageRounds"),
                         QStringLiteral("KOaverage"), QStringLiteral("TournyWins")},
                        widths);
    DBGrid1->setTitles(false);
    DBGrid1->setLines(true);
    // All the columns fit in the width, so no horizontal scroll bar is needed, and one would only
    // take rows away.
    DBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::setFontStyle(DBGrid1, 9, false, fontFamily);
    // Dark, see-through cells let the crowd show behind the ranking.
    QPalette cells = DBGrid1->palette();
    cells.setColor(QPalette::Base, QColor(0, 0, 0, 175));
    cells.setColor(QPalette::AlternateBase, QColor(24, 24, 48, 175));
    cells.setColor(QPalette::Text, platform::colors::white);
    cells.setColor(QPalette::Highlight, platform::colors::navy);
    cells.setColor(QPalette::HighlightedText, platform::colors::yellow);
    cells.setColor(QPalette::Mid, platform::colors::gray);
    cells.setColor(QPalette::Window, QColor(32, 32, 32));
    cells.setColor(QPalette::Button, QColor(72, 72, 72));
    cells.setColor(QPalette::ButtonText, platform::colors::silver);
    DBGrid1->setPalette(cells);
    DBGrid1->setAlternatingRowColors(true);
    // The grid shows the data module's shared source, so a listing made by any screen appears
    // here.
    DBGrid1->setDataSource(DataModule1->DataSource2);

    // The header buttons line up with the grid's columns (past its frame).
    const int first = gridLeft + DBGrid1->frameWidth() + nameWidth;
    auto* nameHeading = platform::make<platform::Label>(
        this, QStringLiteral("Label1"), QRect(gridLeft + 8, headerTop, nameWidth - 8, headerHeight),
        QStringLiteral("Fighter"));
    nameHeading->setAutoSize(false);
    nameHeading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::setFontStyle(nameHeading, 9, true, fontFamily);
    platform::setFontColor(nameHeading, platform::colors::silver);

    int column = 0;
    auto heading = [this, first, &column](const QString& name, const QString& caption) {
        // The last heading also covers the room of the grid's scroll bar.
        const int width = column == figureColumns - 1 ? lastWidth + scrollBarRoom : figureWidth;
        auto* b = platform::make<platform::SpeedButton97>(
            this, name,
            QRect(first + column++ * figureWidth, headerTop + 1, width, headerHeight - 2), caption);
        platform::setFontStyle(b, 7, true, fontFamily);
        platform::setFontColor(b, platform::colors::white);
        return b;
    };
    HeaderFoughtButton = heading(QStringLiteral("HeaderFoughtButton"), QStringLiteral("Fought"));
    HeaderWonButton = heading(QStringLiteral("HeaderWonButton"), QStringLiteral("Won"));
    HeaderLostButton = heading(QStringLiteral("HeaderLostButton"), QStringLiteral("Lost"));
    HeaderDrawnButton = heading(QStringLiteral("HeaderDrawnButton"), QStringLiteral("Drawn"));
    HeaderKOButton = heading(QStringLiteral("HeaderKOButton"), QStringLiteral("KO"));
    SpeedButton9717 = heading(QStringLiteral("SpeedButton9717"), QStringLiteral("Win %"));
    HeaderRoundsButton = heading(QStringLiteral("HeaderRoundsButton"), QStringLiteral("Rounds"));
    HeaderAvRdButton = heading(QStringLiteral("HeaderAvRdButton"), QStringLiteral("Av.Rd"));
    HeaderKOPercentButton =
        heading(QStringLiteral("HeaderKOPercentButton"), QStringLiteral("KO %"));
    SpeedButton9716 = heading(QStringLiteral("SpeedButton9716"), QStringLiteral("Tournament Wins"));

    // The two averages are headings only; every other header ranks by its column.
    HeaderFoughtButton->onClick = [this] { SpeedButton972Click(); };
    HeaderWonButton->onClick = [this] { SpeedButton973Click(); };
    HeaderLostButton->onClick = [this] { SpeedButton974Click(); };
    HeaderDrawnButton->onClick = [this] { SpeedButton975Click(); };
    HeaderKOButton->onClick = [this] { SpeedButton976Click(); };
    // The Win % heading and the panel's Win % button both rank by PerformancePoints. Tournament
    // Wins goes through the panel's Tournys handler.
    SpeedButton9717->onClick = [this] { SpeedButton9717Click(); };
    HeaderRoundsButton->onClick = [this] { SpeedButton977Click(); };
    SpeedButton9716->onClick = [this] { SpeedButton9716Click(); };
}

void Tchamps::FormShow() {
    // The choice names the division the shared list holds, whichever screen listed it.
    const QString listed = DataModule1->listedDivisionCode();
    // The codes are distinct, so at most one item matches. If none matches, for example when
    // nothing has been listed yet, the current choice is kept.
    for (std::size_t item = 0; item < shell::tableDivisionCodes.size(); ++item)
        if (text(shell::tableDivisionCodes[item]) == listed)
            Weights->setItemIndex(static_cast<int>(item));
    // The picture is loaded from the file on every show, not once at construction.
    Image2->loadFromFile(QStringLiteral("crowd.bmp"));
}

// "All Fighters" names no division, so no listing is made for it.
void Tchamps::ShowFighterTable(const shell::TableCriterion& criterion) {
    // The "All Fighters" item (index 8), or no selection (-1), gives no code. The method then
    // returns, and the grid keeps whatever listing it had.
    const std::optional<std::string_view> code = shell::tableDivisionCode(Weights->itemIndex());
    if (!code)
        return;
    // For example, Welterweight (index 3) with byWins passes code "W" and the lines "Select * from
    // fighters", "where PresentDivision='W' and TitleWon>0" and "Order by TitleWon Desc". Criteria
    // with an empty filter add nothing after the closing quote.
    DataModule1->ListDivisionFighters(
        text(*code),
        {QStringLiteral("Select * from fighters"),
         QStringLiteral("where PresentDivision='%1'%2").arg(text(*code), text(criterion.filter)),
         QStringLiteral("Order by %1 Desc").arg(text(criterion.orderField))});
}

void Tchamps::SpeedButton971Click() {
    // Only the form closes. The listing stays on the shared data source for the other screens.
    close();
}

void Tchamps::SpeedButton972Click() {
    ShowFighterTable(shell::byFights);
}

void Tchamps::SpeedButton973Click() {
    ShowFighterTable(shell::byWins);
}

void Tchamps::SpeedButton974Click() {
    ShowFighterTable(shell::byLosses);
}

void Tchamps::SpeedButton975Click() {
    ShowFighterTable(shell::byDraws);
}

void Tchamps::SpeedButton976Click() {
    ShowFighterTable(shell::byKnockouts);
}

void Tchamps::SpeedButton977Click() {
    ShowFighterTable(shell::byRounds);
}

// The Tournament Wins header button reuses the panel's "Tournys" handler, so both rank by
// TournyWins and list only fighters with at least one tournament win.
void Tchamps::SpeedButton9716Click() {
    SpeedButton9719Click();
}

// The header's Win % button; it ranks the same way as SpeedButton9718Click, by PerformancePoints
// highest first.
void Tchamps::SpeedButton9717Click() {
    ShowFighterTable(shell::byWinPercentage);
}

void Tchamps::SpeedButton9718Click() {
    ShowFighterTable(shell::byWinPercentage);
}

// byTournamentWins filters on TournyWins>0, so fighters with no tournament wins are left out of
// this ranking entirely.
void Tchamps::SpeedButton9719Click() {
    ShowFighterTable(shell::byTournamentWins);
}
