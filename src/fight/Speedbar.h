#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/mediaplayer.h"
#include "platform/timer.h"

class TMainbar : public platform::Form {
    Q_OBJECT
public:
    TMainbar();

    // The commentary line and the panel that shows it during a bout.
    platform::Panel* Panel1 = nullptr;
    platform::Label* Comment = nullptr;
    platform::Label* RedCornerLB = nullptr;
    platform::Label* BlueCornerLB = nullptr;
    // Plays the punch sounds; left closed when the machine has no audio.
    platform::MediaPlayer* MediaPlayer1 = nullptr;

    void FormCreate();

    // Waits `ms` milliseconds while the message loop keeps running.
    void Pause(int ms);
    void PauseTimerFired(platform::Timer* sender);
};

extern TMainbar* Mainbar;
