#pragma once

#include "platform/controls.h"
#include "platform/form.h"

// Built with the other forms; the game never shows it.
class Ttournamentsetup : public platform::Form {
    Q_OBJECT
public:
    Ttournamentsetup();
};

extern Ttournamentsetup* tournamentsetup;
