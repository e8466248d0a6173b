#include "fight/Fightset.h"

#include "platform/colors.h"

TFightSetup* FightSetup = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");

platform::Label* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& place, int pointSize, bool bold, const QColor& colour,
                           Qt::Alignment alignment) {
    auto* label = platform::make<platform::Label>(parent, name, place, caption);
    label->setAutoSize(false);
    label->setGeometry(place);
    label->setAlignment(alignment);
    platform::setFontStyle(label, pointSize, bold, fontFamily);
    platform::setFontColor(label, colour);
    return label;
}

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

    Label6 = makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Red Corner"),
                       QRect(12, 14, 260, 30), 16, true, platform::colors::red,
                       Qt::AlignRight | Qt::AlignVCenter);
    Label6->setHint(QStringLiteral("Choose Red Corner"));
    Label7 = makeLabel(this, QStringLiteral("Label7"), QStringLiteral("versus"),
                       QRect(272, 14, 68, 30), 10, false, platform::colors::white, Qt::AlignCenter);
    Label8 = makeLabel(this, QStringLiteral("Label8"), QStringLiteral("Blue Corner"),
                       QRect(340, 14, 260, 30), 16, true, platform::colors::blue,
                       Qt::AlignLeft | Qt::AlignVCenter);
    Label8->setHint(QStringLiteral("Choose Blue Corner"));
    tournamentmode =
        makeLabel(this, QStringLiteral("tournamentmode"), QStringLiteral("Tournament Mode"),
                  QRect(12, 48, 588, 20), 10, true, platform::colors::white, Qt::AlignCenter);
    tournamentmode->hide();

    onShow = [this] { FormShow(); };
}

void TFightSetup::FormShow() {
    Image1->loadFromFile(QStringLiteral("15.bmp"));
}
