/*
 * Declares the borderless farewell form with its three caption labels and the global pointer to
 * its instance.
 */
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

// The farewell screen.
class Tendscreen : public platform::Form {
    Q_OBJECT
public:
    Tendscreen();

    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Label* Label3 = nullptr;
};

extern Tendscreen* endscreen;
