#pragma once

#include <QStringList>

namespace database {

// The alias under which the game finds its database.
inline constexpr const char* databaseAlias = "K98";
inline constexpr const char* databaseFileName = "k98.db";

// The statements that create the four tables of an empty database.
QStringList schemaStatements();

// The fields of a fighter row that the seed supplies; every other field
// starts at its default (the in-game record at 0).
QStringList seededFighterFields();

} // namespace database
