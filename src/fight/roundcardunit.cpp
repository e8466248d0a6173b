#include "fight/roundcardunit.h"

#include "platform/colors.h"

TRoundcard* Roundcard = nullptr;

TRoundcard::TRoundcard() : platform::Form(QStringLiteral("Roundcard")) {
    setCaption(QStringLiteral("Fight and Fighter Statistics"));
    setClientSize(751, 574);
    setFixedFrame(true);
    setNoBorderIcons(true);
    setCentred(true);
    setColor(platform::colors::silver);
    setFontFamily(QStringLiteral("Arial"));

    PageControl1 = platform::make<platform::PageControl>(this, QStringLiteral("PageControl1"),
                                                         QRect(0, 0, 751, 574));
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

    onCreate = [this] { FormCreate(); };
}

void TRoundcard::FormCreate() {
    Image2->loadFromFile(QStringLiteral("10.bmp"));
    Image3->loadFromFile(QStringLiteral("crowd.bmp"));
    Image1->loadFromFile(QStringLiteral("kestra98.bmp"));
}
