#include "shell/rankingdeleteunit.h"

#include "platform/colors.h"

TRankingdelete* Rankingdelete = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");
constexpr int clientWidth = 300;

} // namespace

TRankingdelete::TRankingdelete() : platform::Form(QStringLiteral("Rankingdelete")) {
    setCaption(QStringLiteral("Rankings Delete Confirmation"));
    setClientSize(clientWidth, 96);
    setFixedFrame(true);
    setNoBorderIcons(true);
    setCentred(true);
    setColor(platform::colors::black);
    setFontColor(platform::colors::white);
    setFontFamily(fontFamily);

    Label1 = platform::make<platform::Label>(this, QStringLiteral("Label1"),
                                             QRect(0, 10, clientWidth, 24),
                                             QStringLiteral("Delete the current rankings?"));
    Label1->setAutoSize(false);
    Label1->setGeometry(0, 10, clientWidth, 24);
    Label1->setAlignment(Qt::AlignCenter);
    platform::setFontStyle(Label1, 10, true, fontFamily);

    SpeedButton971 = platform::make<platform::SpeedButton97>(this, QStringLiteral("SpeedButton971"),
                                                             QRect(0, 44, clientWidth, 24),
                                                             QStringLiteral("Delete Rankings"));
    SpeedButton972 = platform::make<platform::SpeedButton97>(this, QStringLiteral("SpeedButton972"),
                                                             QRect(0, 68, clientWidth, 24),
                                                             QStringLiteral("Keep Rankings"));
    for (platform::SpeedButton97* button : {SpeedButton971, SpeedButton972}) {
        platform::setFontStyle(button, 10, true, fontFamily);
        platform::setFontColor(button, platform::colors::white);
    }
}
