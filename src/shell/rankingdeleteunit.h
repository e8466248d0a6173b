#pragma once

#include "platform/controls.h"
#include "platform/form.h"

// The confirmation box for deleting the rankings.
class TRankingdelete : public platform::Form {
    Q_OBJECT
public:
    TRankingdelete();

    platform::Label* Label1 = nullptr;
    platform::SpeedButton97* SpeedButton971 = nullptr;
    platform::SpeedButton97* SpeedButton972 = nullptr;
};

extern TRankingdelete* Rankingdelete;
