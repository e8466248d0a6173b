#pragma once

#include "platform/controls.h"
#include "platform/form.h"

class TFightSetup : public platform::Form {
    Q_OBJECT
public:
    TFightSetup();

    platform::Image* Image1 = nullptr;
    // Visible while the next result belongs to the tournament bracket.
    platform::Label* tournamentmode = nullptr;
    platform::Label* Label6 = nullptr;
    platform::Label* Label7 = nullptr;
    platform::Label* Label8 = nullptr;

    void FormShow();
};

extern TFightSetup* FightSetup;
