/*
 * Builds the about box in its constructor: a centred, fixed-frame black form 440 pixels wide, with
 * three stretched images and three labels placed at absolute coordinates. The bitmaps are not read
 * there. They load only when the application calls doCreate, which runs FormCreate through
 * onCreate.
 */
#include "shell/Aboutunit.h"

#include "platform/colors.h"

TAbout* About = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");
constexpr int clientWidth = 440;

} // namespace

TAbout::TAbout() : platform::Form(QStringLiteral("About")) {
    setCaption(QStringLiteral("About Kestrawyn '98"));
    // 470 high: the last row starts at y 410 and is 48 tall, ending at 458 with a 12-pixel margin.
    setClientSize(clientWidth, 470);
    setFixedFrame(true);
    setCentred(true);
    setColor(platform::colors::black);
    setFontColor(platform::colors::white);
    setFontFamily(fontFamily);

    Image1 =
        platform::make<platform::Image>(this, QStringLiteral("Image1"), QRect(20, 12, 400, 130));
    Image1->setStretch(true);
    // Labels 1 and 2 span the whole client width, so AlignCenter centres them on the form.
    Label1 = platform::makeLabel(this, QStringLiteral("Label1"), QRect(0, 146, clientWidth, 24),
                                 QStringLiteral("Version 1.0"),
                                 {12, true, platform::colors::white, Qt::AlignCenter});
    Label2 = platform::makeLabel(
        this, QStringLiteral("Label2"), QRect(0, 170, clientWidth, 18),
        QStringLiteral("The champions of eight weight divisions, in the ring at last"),
        {9, false, platform::colors::silver, Qt::AlignCenter});
    // Image3 runs from y 198 to 398, leaving a 12-pixel gap above the logo row at 410.
    Image3 =
        platform::make<platform::Image>(this, QStringLiteral("Image3"), QRect(20, 198, 400, 200));
    Image3->setStretch(true);
    Image2 =
        platform::make<platform::Image>(this, QStringLiteral("Image2"), QRect(20, 410, 48, 48));
    Image2->setStretch(true);
    Label3 = platform::make<platform::Label>(
        this, QStringLiteral("Label3"), QRect(80, 410, clientWidth - 100, 48),
        QStringLiteral("Copyright \u00a9 1998 Brindlecote Games.\nAll rights reserved."));
    // The geometry is set again once auto-size is off, so the label keeps its 340-by-48 box (440 -
    // 100) and its two lines sit centred vertically beside the 48-pixel Image2.
    Label3->setAutoSize(false);
    Label3->setGeometry(80, 410, clientWidth - 100, 48);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::setFontStyle(Label3, 9, false, fontFamily);
    platform::setFontColor(Label3, platform::colors::silver);

    // FormCreate runs only through doCreate; until then the three images stay empty.
    onCreate = [this] { FormCreate(); };
}

void TAbout::FormCreate() {
    Image3->loadFromFile(QStringLiteral("studio.bmp"));
    Image2->loadFromFile(QStringLiteral("ozl.bmp"));
    Image1->loadFromFile(QStringLiteral("kestra98.bmp"));
}
