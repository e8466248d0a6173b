#pragma once

#include <QStringList>

namespace database {

// The alias under which the game finds its database.
inline constexpr const char* databaseAlias = "K98";
inline constexpr const char* databaseFileName = "k98.db";

// The whole numbers a field of each integer type holds. FighterNumber and
// the other INTEGER fields are 32-bit, as the game reads them.
struct WholeNumberRange {
    qint64 min;
    qint64 max;
};
inline constexpr WholeNumberRange smallintRange{-32768, 32767};
inline constexpr WholeNumberRange integerRange{-2147483647LL - 1, 2147483647LL};

// The statements that create the four tables of an empty database.
QStringList schemaStatements();

// The fields of a fighter row that the seed supplies; every other field
// starts at its default (the in-game record at 0).
QStringList seededFighterFields();

} // namespace database
