#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace database {

// The eight weight divisions, heaviest first. The code is what a fighter row
// stores, the name what the screens show and what keys a bracket row.
struct Division {
    std::string_view code;
    std::string_view name;
    std::string_view buttonCaption;
};

inline constexpr std::array<Division, 8> divisions{{
    {"H", "Heavyweight", "Heavy"},
    {"LH", "Light-Heavyweight", "Light-Heavy"},
    {"M", "Middleweight", "Middle"},
    {"W", "Welterweight", "Welter"},
    {"L", "Lightweight", "Light"},
    {"F", "Featherweight", "Feather"},
    {"B", "Bantamweight", "Bantam"},
    {"FY", "Flyweight", "Fly"},
}};

constexpr std::optional<Division> divisionByCode(std::string_view code) {
    for (const Division& division : divisions)
        if (division.code == code)
            return division;
    return std::nullopt;
}

} // namespace database
