/*
 * Builds the farewell form, a borderless, centred 480 by 170 black window with a maroon frame and
 * three centred caption lines in white, red and silver.
 */
#include "shell/endscreenunit.h"

#include "platform/colors.h"

// Starts null; nothing in this file creates the form or sets the pointer.
Tendscreen* endscreen = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");
// Shared by the window and the three labels, which span its full width so that their centred text
// lines up.
constexpr int clientWidth = 480;

} // namespace

Tendscreen::Tendscreen() : platform::Form(QStringLiteral("endscreen")) {
    setClientSize(clientWidth, 170);
    setBorderless(true);
    setCentred(true);
    setColor(platform::colors::black);
    setFontColor(platform::colors::white);
    setFontFamily(fontFamily);

    // The frame sits 6 pixels in from every edge: 480 less 12 gives a width of 468, and 170 less
    // 12 gives a height of 158.
    auto* frame = platform::make<platform::Shape>(this, QStringLiteral("Shape1"),
                                                  QRect(6, 6, clientWidth - 12, 158));
    frame->setPen(platform::colors::maroon, 2);
    Label1 = platform::makeLabel(this, QStringLiteral("Label1"), QRect(0, 26, clientWidth, 40),
                                 QStringLiteral("Thank you for playing"),
                                 {22, true, platform::colors::white, Qt::AlignCenter});
    Label2 = platform::makeLabel(this, QStringLiteral("Label2"), QRect(0, 74, clientWidth, 24),
                                 QStringLiteral("Kestrawyn '98 - Historic Boxing Simulation"),
                                 {12, true, platform::colors::red, Qt::AlignCenter});
    Label3 =
        platform::makeLabel(this, QStringLiteral("Label3"), QRect(0, 112, clientWidth, 22),
                            QStringLiteral("The final bell has rung. See you at ringside again."),
                            {10, false, platform::colors::silver, Qt::AlignCenter});
}
