#include "fight/Fightset.h"

#include "platform/colors.h"

TFightSetup* FightSetup = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");

} // namespace

TFightSetup::TFightSetup() : platform::Form(QStringLiteral("FightSetup")) {
    setCaption(QStringLiteral("Find Fighter"));
    setClientSize(612, 335);
    setFixedFrame(true);
    setNoBorderIcons(true);
    setCentred(true);
    setColor(platform::colors::black);
    setFontFamily(fontFamily);

    Image1 = platform::make<platform::Image>(this, QStringLiteral("Image1"), QRect(0, 0, 612, 335));
    Image1->setStretch(true);

    Label6 = platform::makeLabel(
        this, QStringLiteral("Label6"), QRect(12, 14, 260, 30), QStringLiteral("Red Corner"),
        {16, true, platform::colors::red, Qt::AlignRight | Qt::AlignVCenter});
    Label6->setHint(QStringLiteral("Choose Red Corner"));
    Label7 = platform::makeLabel(this, QStringLiteral("Label7"), QRect(272, 14, 68, 30),
                                 QStringLiteral("versus"),
                                 {10, false, platform::colors::white, Qt::AlignCenter});
    Label8 = platform::makeLabel(
        this, QStringLiteral("Label8"), QRect(340, 14, 260, 30), QStringLiteral("Blue Corner"),
        {16, true, platform::colors::blue, Qt::AlignLeft | Qt::AlignVCenter});
    Label8->setHint(QStringLiteral("Choose Blue Corner"));
    tournamentmode = platform::makeLabel(this, QStringLiteral("tournamentmode"),
                                         QRect(12, 48, 588, 20), QStringLiteral("Tournament Mode"),
                                         {10, true, platform::colors::white, Qt::AlignCenter});
    tournamentmode->hide();

    onShow = [this] { FormShow(); };
}

void TFightSetup::FormShow() {
    Image1->loadFromFile(QStringLiteral("15.bmp"));
}
