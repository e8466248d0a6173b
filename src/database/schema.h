#pragma once

#include "platform/data.h"

#include <QStringList>

namespace database {

// The alias under which the game finds its database.
inline constexpr const char* databaseAlias = "K98";
inline constexpr const char* databaseFileName = "k98.db";

// The whole numbers a field of each integer type holds. FighterNumber and
// the other INTEGER fields are the toolkit's 32-bit integer fields.
using platform::WholeNumberRange;
inline constexpr WholeNumberRange smallintRange{-32768, 32767};
inline constexpr WholeNumberRange integerRange = platform::integerFieldRange;

// The statements that create the four tables of an empty database.
QStringList schemaStatements();

// The fields of a fighter row that the seed supplies; every other field
// starts at its default (the in-game record at 0).
QStringList seededFighterFields();

} // namespace database
