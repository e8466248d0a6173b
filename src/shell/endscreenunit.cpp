#include "shell/endscreenunit.h"

#include "platform/colors.h"

Tendscreen* endscreen = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");
constexpr int clientWidth = 480;

platform::Label* centredLabel(QWidget* parent, const QString& name, const QString& caption, int top,
                              int height, int pointSize, bool bold, const QColor& colour) {
    auto* label =
        platform::make<platform::Label>(parent, name, QRect(0, top, clientWidth, height), caption);
    label->setAutoSize(false);
    label->setGeometry(0, top, clientWidth, height);
    label->setAlignment(Qt::AlignCenter);
    platform::setFontStyle(label, pointSize, bold, fontFamily);
    platform::setFontColor(label, colour);
    return label;
}

} // namespace

Tendscreen::Tendscreen() : platform::Form(QStringLiteral("endscreen")) {
    setClientSize(clientWidth, 170);
    setBorderless(true);
    setCentred(true);
    setColor(platform::colors::black);
    setFontColor(platform::colors::white);
    setFontFamily(fontFamily);

    auto* frame = platform::make<platform::Shape>(this, QStringLiteral("Shape1"),
                                                  QRect(6, 6, clientWidth - 12, 158));
    frame->setPen(platform::colors::maroon, 2);
    Label1 = centredLabel(this, QStringLiteral("Label1"), QStringLiteral("Thank you for playing"),
                          26, 40, 22, true, platform::colors::white);
    Label2 = centredLabel(this, QStringLiteral("Label2"),
                          QStringLiteral("Kestrawyn '98 - Historic Boxing Simulation"), 74, 24, 12,
                          true, platform::colors::red);
    Label3 = centredLabel(this, QStringLiteral("Label3"),
                          QStringLiteral("The final bell has rung. See you at ringside again."),
                          112, 22, 10, false, platform::colors::silver);
}
