#pragma once

#include "platform/form.h"
#include "platform/controls.h"

class TInFightStats : public platform::Form {
    Q_OBJECT
public:
    TInFightStats();

};

extern TInFightStats* InFightStats;
