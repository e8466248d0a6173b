/*
 * Builds the full-screen help form: a silver panel of page buttons down the left, a backdrop
 * picture with two smaller pictures over it, and six read-only text pages stacked in one
 * rectangle. The constructor creates every control with empty geometry, fills each page through
 * makePage and then calls layOut, which is the only code that places controls. Page buttons call
 * ShowHelpPage, which leaves one page visible. The create hook opens the main page, and the show
 * hook loads the pictures.
 */
#include "shell/helpcreditsunit.h"

#include "platform/colors.h"
#include "shell/helppages.h"

#include <QTextBlock>
#include <QTextCursor>

// Starts null; nothing in this file creates the form or sets this pointer.
THelpCredits* HelpCredits = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");

// The constructor sizes the buttons from this width and layOut offsets everything else by it, so
// both must use the same value.
constexpr int panelWidth = 200;
// This is the top picture's height at its full width of 400; layOut scales it with the width.
constexpr int logoHeight = 130;
constexpr int emblemSize = 120;

// Lines in capitals are headings: the page's title larger, its sections in bold.
void emphasiseHeadings(platform::Memo* memo) {
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        // Empty lines are skipped. Any other line that equals its upper-case form counts as a
        // heading, including a line with no letters, because digits and punctuation have no case.
        if (line.isEmpty() || line != line.toUpper())
            continue;
        QTextCharFormat heading;
        heading.setFontWeight(QFont::Bold);
        // Block 0 is the page's first line, so only the title gets the larger size; later headings
        // stay at body size and turn navy.
        if (block.blockNumber() == 0)
            heading.setFontPointSize(13);
        else
            heading.setForeground(platform::colors::navy);
        // The cursor selects the whole block, and mergeCharFormat adds only the properties set
        // above, leaving the memo's font family in place.
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(heading);
    }
}

} // namespace

THelpCredits::THelpCredits() : platform::Form(QStringLiteral("HelpCredits")) {
    setCaption(QStringLiteral("Help and Credits"));
    setMaximised(true);
    setNoBorderIcons(true);
    setColor(platform::colors::black);
    setFontColor(platform::colors::white);
    setFontFamily(fontFamily);

    // Sibling widgets stack in creation order, with later ones on top. Image3 is made first, so it
    // lies beneath the smaller pictures, the panel and the pages.
    Image3 = platform::make<platform::Image>(this, QStringLiteral("Image3"), QRect());
    Image3->setStretch(true);
    Image2 = platform::make<platform::Image>(this, QStringLiteral("Image2"), QRect());
    Image2->setStretch(true);
    Image1 = platform::make<platform::Image>(this, QStringLiteral("Image1"), QRect());
    Image1->setStretch(true);

    Panel1 = platform::make<platform::Panel>(this, QStringLiteral("Panel1"), QRect());
    Panel1->setBevel(true);
    platform::setBackground(Panel1, platform::colors::silver);
    platform::setFontColor(Panel1, platform::colors::black);

    // With left at 10 and full at 180, each control in the 200-pixel panel keeps a 10-pixel margin
    // on both sides.
    const int left = 10;
    const int full = panelWidth - 2 * left;
    Label1 = platform::make<platform::Label>(Panel1, QStringLiteral("Label1"),
                                             QRect(left, 16, full, 34), QStringLiteral("Help"));
    Label1->setAutoSize(false);
    Label1->setAlignment(Qt::AlignCenter);
    platform::setFontStyle(Label1, 18, true, fontFamily);
    platform::setFontColor(Label1, platform::colors::navy);
    platform::make<platform::Bevel>(Panel1, QStringLiteral("Bevel1"), QRect(left, 58, full, 2));

    int row = 0;
    // row is captured by reference and incremented on each call, so call order sets the vertical
    // order: the tops are 72, 102, 132 and so on, and the sixth button sits at 222.
    auto pageButton = [this, left, full, &row](const QString& name, const QString& caption) {
        auto* b = platform::make<platform::SpeedButton97>(
            Panel1, name, QRect(left, 72 + row++ * 30, full, 26), caption);
        platform::setFontStyle(b, 10, true, fontFamily);
        return b;
    };
    SpeedButton972 = pageButton(QStringLiteral("SpeedButton972"), QStringLiteral("Main Menu"));
    SpeedButton973 = pageButton(QStringLiteral("SpeedButton973"), QStringLiteral("Tournaments"));
    SpeedButton975 = pageButton(QStringLiteral("SpeedButton975"), QStringLiteral("Fighter Tables"));
    SpeedButton976 = pageButton(QStringLiteral("SpeedButton976"), QStringLiteral("Fights"));
    SpeedButton977 =
        pageButton(QStringLiteral("SpeedButton977"), QStringLiteral("Fighter Strategies"));
    SpeedButton978 = pageButton(QStringLiteral("SpeedButton978"), QStringLiteral("Statistics"));

    // The footer line and the back button depend on the client height, so only layOut places them.
    footBevel_ = platform::make<platform::Bevel>(Panel1, QStringLiteral("Bevel2"), QRect());
    SpeedButton974 = platform::make<platform::SpeedButton97>(
        Panel1, QStringLiteral("SpeedButton974"), QRect(), QStringLiteral("Back to Main Menu"));
    platform::setFontStyle(SpeedButton974, 10, true, fontFamily);

    // All six pages must exist before layOut, which dereferences each of them without a null
    // check.
    Mainmenumemo = makePage(QStringLiteral("Mainmenumemo"), shell::help::mainMenuPage());
    Tournamentmemo = makePage(QStringLiteral("Tournamentmemo"), shell::help::tournamentPage());
    fightertablememo =
        makePage(QStringLiteral("fightertablememo"), shell::help::fighterTablesPage());
    Fightsmemo = makePage(QStringLiteral("Fightsmemo"), shell::help::fightsPage());
    Strategymemo = makePage(QStringLiteral("Strategymemo"), shell::help::strategyPage());
    Statisticsmemo = makePage(QStringLiteral("Statisticsmemo"), shell::help::statisticsPage());
    layOut(size());

    SpeedButton972->onClick = [this] { SpeedButton972Click(); };
    SpeedButton973->onClick = [this] { SpeedButton973Click(); };
    SpeedButton975->onClick = [this] { SpeedButton975Click(); };
    SpeedButton976->onClick = [this] { SpeedButton976Click(); };
    SpeedButton977->onClick = [this] { SpeedButton977Click(); };
    SpeedButton978->onClick = [this] { SpeedButton978Click(); };
    SpeedButton974->onClick = [this] { SpeedButton974Click(); };

    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
}

// The panel runs down the left edge, the pictures and pages fill the rest.
void THelpCredits::layOut(const QSize& client) {
    platform::Form::layOut(client);
    const int areaWidth = client.width() - panelWidth;
    Image3->setGeometry(panelWidth, 0, areaWidth, client.height());
    const int logoWidth = std::min(400, areaWidth - 40);
    Image2->setGeometry(panelWidth + (areaWidth - logoWidth) / 2, 8, logoWidth,
                        logoHeight * logoWidth / 400);
    Image1->setGeometry(panelWidth + (areaWidth - emblemSize) / 2, client.height() - emblemSize - 8,
                        emblemSize, emblemSize);

    Panel1->setGeometry(0, 0, panelWidth, client.height());
    const int left = 10;
    const int full = panelWidth - 2 * left;
    // The footer hangs from the bottom edge: the line sits 50 pixels up, and the 30-high back
    // button starts 42 up, which leaves 12 below it.
    footBevel_->setGeometry(left, client.height() - 50, full, 2);
    SpeedButton974->setGeometry(left, client.height() - 42, full, 30);

    // Every page lies at the same place, between the two logos.
    const int pageTop = Image2->geometry().bottom() + 12;
    const int pageWidth = std::min(760, areaWidth - 60);
    const QRect page(panelWidth + (areaWidth - pageWidth) / 2, pageTop, pageWidth,
                     Image1->geometry().top() - 12 - pageTop);
    for (platform::Memo* memo :
         {Mainmenumemo, Tournamentmemo, fightertablememo, Fightsmemo, Strategymemo, Statisticsmemo})
        memo->setGeometry(page);
}

platform::Memo* THelpCredits::makePage(const QString& name, const QString& text) {
    auto* memo = platform::make<platform::Memo>(this, name, QRect());
    memo->setReadOnly(true);
    memo->setFrameStyle(QFrame::NoFrame);
    // With the vertical bar always on, a page's text width does not change when its text
    // overflows.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::setFontStyle(memo, 10, false, fontFamily);
    QPalette colours = memo->palette();
    colours.setColor(QPalette::Base, platform::colors::silver);
    colours.setColor(QPalette::Text, platform::colors::black);
    memo->setPalette(colours);
    memo->setPlainText(text);
    memo->document()->setDocumentMargin(12);
    // This must run after setPlainText, which replaces every block; formatting applied earlier
    // would be lost with the old blocks.
    emphasiseHeadings(memo);
    return memo;
}

void THelpCredits::FormCreate() {
    ShowHelpPage(Mainmenumemo);
}

// The pictures are read on every show rather than once in the constructor.
void THelpCredits::FormShow() {
    Image3->loadFromFile(QStringLiteral("crowd.bmp"));
    Image2->loadFromFile(QStringLiteral("kestra98.bmp"));
    Image1->loadFromFile(QStringLiteral("ozl.bmp"));
}

// Shows the page equal to the argument and hides the other five; a pointer that matches none of
// them, such as null, hides all six.
void THelpCredits::ShowHelpPage(platform::Memo* page) {
    for (platform::Memo* memo :
         {Mainmenumemo, Tournamentmemo, fightertablememo, Fightsmemo, Strategymemo, Statisticsmemo})
        memo->setVisible(memo == page);
}

void THelpCredits::SpeedButton972Click() {
    ShowHelpPage(Mainmenumemo);
}

void THelpCredits::SpeedButton973Click() {
    ShowHelpPage(Tournamentmemo);
}

void THelpCredits::SpeedButton974Click() {
    close();
}

void THelpCredits::SpeedButton975Click() {
    ShowHelpPage(fightertablememo);
}

void THelpCredits::SpeedButton976Click() {
    ShowHelpPage(Fightsmemo);
}

void THelpCredits::SpeedButton977Click() {
    ShowHelpPage(Strategymemo);
}

void THelpCredits::SpeedButton978Click() {
    ShowHelpPage(Statisticsmemo);
}
