#pragma once

#include "platform/controls.h"
#include "platform/dataviews.h"
#include "platform/form.h"

#include <array>
#include <optional>
#include <string_view>

namespace shell {

// One way of ranking a division in the fighter tables: an optional filter
// appended to the division's where line, and the field sorted highest first.
struct TableCriterion {
    std::string_view filter;
    std::string_view orderField;
};

inline constexpr TableCriterion byFights{"", "TitleFought"};
inline constexpr TableCriterion byWins{" and TitleWon>0", "TitleWon"};
inline constexpr TableCriterion byLosses{"", "TitleLost"};
inline constexpr TableCriterion byDraws{"", "TitleDrawn"};
inline constexpr TableCriterion byKnockouts{"", "TitleKO"};
inline constexpr TableCriterion byRounds{"", "NumberofRoundsFought"};
inline constexpr TableCriterion byWinPercentage{"", "PerformancePoints"};
inline constexpr TableCriterion byTournamentWins{" and TournyWins>0", "TournyWins"};

// The division codes of the "Select Weight" items; the last item, "All
// Fighters", names no division.
inline constexpr std::array<std::string_view, 8> tableDivisionCodes{"H", "LH", "M", "W",
                                                                    "L", "F",  "B", "FY"};

constexpr std::optional<std::string_view> tableDivisionCode(int item) {
    if (item < 0 || item >= static_cast<int>(tableDivisionCodes.size()))
        return std::nullopt;
    return tableDivisionCodes[static_cast<size_t>(item)];
}

} // namespace shell

// The fighter tables: one division ranked by an in-game record criterion. The
// listing is the data module's shared fighter query, so every other view of it
// follows what is chosen here.
class Tchamps : public platform::Form {
    Q_OBJECT
public:
    Tchamps();

    platform::Image* Image2 = nullptr;
    platform::Panel* Panel1 = nullptr;
    platform::RadioGroup* Weights = nullptr;
    platform::GroupBox* GroupBox1 = nullptr;
    platform::DBGrid* DBGrid1 = nullptr;

    // "View Fighters by", top to bottom.
    platform::SpeedButton97* SpeedButton972 = nullptr;
    platform::SpeedButton97* SpeedButton973 = nullptr;
    platform::SpeedButton97* SpeedButton974 = nullptr;
    platform::SpeedButton97* SpeedButton975 = nullptr;
    platform::SpeedButton97* SpeedButton976 = nullptr;
    platform::SpeedButton97* SpeedButton977 = nullptr;
    platform::SpeedButton97* SpeedButton9718 = nullptr;
    platform::SpeedButton97* SpeedButton9719 = nullptr;
    platform::SpeedButton97* SpeedButton971 = nullptr;

    // The header bar over the grid's columns, left to right.
    platform::SpeedButton97* HeaderFoughtButton = nullptr;
    platform::SpeedButton97* HeaderWonButton = nullptr;
    platform::SpeedButton97* HeaderLostButton = nullptr;
    platform::SpeedButton97* HeaderDrawnButton = nullptr;
    platform::SpeedButton97* HeaderKOButton = nullptr;
    platform::SpeedButton97* SpeedButton9717 = nullptr;
    platform::SpeedButton97* HeaderRoundsButton = nullptr;
    platform::SpeedButton97* HeaderAvRdButton = nullptr;
    platform::SpeedButton97* HeaderKOPercentButton = nullptr;
    platform::SpeedButton97* SpeedButton9716 = nullptr;

    void FormShow();
    void ShowFighterTable(const shell::TableCriterion& criterion);
    void SpeedButton971Click();
    void SpeedButton972Click();
    void SpeedButton973Click();
    void SpeedButton974Click();
    void SpeedButton975Click();
    void SpeedButton976Click();
    void SpeedButton977Click();
    void SpeedButton9716Click();
    void SpeedButton9717Click();
    void SpeedButton9718Click();
    void SpeedButton9719Click();

private:
    void buildPanel();
    void buildTable();
};

extern Tchamps* champs;
