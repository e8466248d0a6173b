#pragma once

#include "platform/form.h"
#include "platform/controls.h"

class TFighterDetail : public platform::Form {
    Q_OBJECT
public:
    TFighterDetail();

};

extern TFighterDetail* FighterDetail;
