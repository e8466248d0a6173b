#pragma once

#include "platform/form.h"
#include "platform/controls.h"
#include "platform/data.h"

class TFinalBell : public platform::Form {
    Q_OBJECT
public:
    TFinalBell();

    // The only way the game writes fighter rows.
    platform::Table* Table1 = nullptr;
};

extern TFinalBell* FinalBell;
