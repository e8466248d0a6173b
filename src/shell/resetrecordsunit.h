#pragma once

#include "platform/controls.h"
#include "platform/form.h"

#include <array>
#include <string_view>

namespace shell {

// The in-game record fields that a reset puts back to 0, in the order written.
inline constexpr std::array<std::string_view, 8> resetFields{
    "TitleFought", "TitleWon",          "TitleDrawn",           "TitleLost",
    "TitleKO",     "PerformancePoints", "NumberofRoundsFought", "TournyWins"};

} // namespace shell

// The confirmation strip that sets every fighter's in-game record back to zero.
class TResetRecords : public platform::Form {
    Q_OBJECT
public:
    TResetRecords();

    platform::SpeedButton97* SpeedButton971 = nullptr;
    platform::SpeedButton97* SpeedButton972 = nullptr;

    void SpeedButton971Click();
    void SpeedButton972Click();
};

extern TResetRecords* ResetRecords;
