#include "fight/Speedbar.h"

#include "platform/application.h"
#include "platform/colors.h"
#include "platform/errors.h"
#include "platform/messagebox.h"

#include <memory>

TMainbar* Mainbar = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");

} // namespace

TMainbar::TMainbar() : platform::Form(QStringLiteral("Mainbar")) {
    const QSize client = platform::maximisedClientArea(QSize(800, 540));
    setCaption(QStringLiteral("Fight Time"));
    setClientSize(client.width(), client.height());
    setMaximised(true);
    setFixedFrame(true);
    setNoBorderIcons(true);
    setColor(platform::colors::silver);
    setFontFamily(fontFamily);

    const int margin = 16;
    const int nameWidth = client.width() / 2 - margin;
    RedCornerLB = platform::make<platform::Label>(this, QStringLiteral("RedCornerLB"),
                                                  QRect(margin, 12, nameWidth, 34),
                                                  QStringLiteral("Red Corner"));
    RedCornerLB->setAutoSize(false);
    RedCornerLB->setGeometry(margin, 12, nameWidth, 34);
    RedCornerLB->setHint(QStringLiteral("Red Corner"));
    platform::setFontStyle(RedCornerLB, 20, true, fontFamily);
    platform::setFontColor(RedCornerLB, platform::colors::red);
    RedCornerLB->onDblClick = [] {};

    BlueCornerLB = platform::make<platform::Label>(this, QStringLiteral("BlueCornerLB"),
                                                   QRect(client.width() / 2, 12, nameWidth, 34),
                                                   QStringLiteral("Blue Corner"));
    BlueCornerLB->setAutoSize(false);
    BlueCornerLB->setGeometry(client.width() / 2, 12, nameWidth, 34);
    BlueCornerLB->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BlueCornerLB->setHint(QStringLiteral("Blue Corner"));
    platform::setFontStyle(BlueCornerLB, 20, true, fontFamily);
    platform::setFontColor(BlueCornerLB, platform::colors::blue);
    BlueCornerLB->onDblClick = [] {};

    Panel1 = platform::make<platform::Panel>(this, QStringLiteral("Panel1"),
                                             QRect(margin, 60, client.width() - 2 * margin, 56));
    Panel1->setBevel(false);
    platform::setBackground(Panel1, platform::colors::silver);
    Comment = platform::make<platform::Label>(Panel1, QStringLiteral("Comment"),
                                              QRect(0, 0, Panel1->width(), Panel1->height()),
                                              QStringLiteral("Comment"));
    Comment->setAutoSize(false);
    Comment->setGeometry(0, 0, Panel1->width(), Panel1->height());
    Comment->setAlignment(Qt::AlignCenter);
    Comment->setWordWrap(true);
    platform::setFontStyle(Comment, 14, true, fontFamily);
    platform::setFontColor(Comment, platform::colors::white);
    Panel1->hide();

    MediaPlayer1 = new platform::MediaPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    // Without a wave-audio device the bouts are fought in silence rather
    // than the game refusing to start.
    try {
        MediaPlayer1->openDevice();
    } catch (const platform::DeviceError&) {
        platform::showMessage(platform::MessageKind::Error,
                              platform::Application::instance().title(),
                              QStringLiteral("No audio device could be opened, so the punch "
                                             "sounds are off. The game plays on silently."));
    }

    onCreate = [this] { FormCreate(); };
}

void TMainbar::FormCreate() {
    platform::setFontColor(Comment, platform::colors::black);
    Comment->setCaption(QStringLiteral("Kestrawyn '98 - Historic Boxing Simulation"));
    Pause(1000);
}

void TMainbar::Pause(int ms) {
    // The timer goes with this call however the wait ends.
    auto timer = std::make_unique<platform::Timer>(this);
    platform::Timer* own = timer.get();
    timer->onTimer = [this, own] { PauseTimerFired(own); };
    timer->setInterval(ms);
    timer->setEnabled(true);
    while (timer->enabled())
        platform::Application::instance().handleMessage();
}

void TMainbar::PauseTimerFired(platform::Timer* sender) {
    if (sender == nullptr)
        throw platform::InvalidOperation(QStringLiteral("Invalid class typecast"));
    sender->setEnabled(false);
}
