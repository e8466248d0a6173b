#pragma once

#include "shell/startup.h"

#include <QString>
#include <memory>
#include <optional>

namespace shell {

// The installed game's id: its desktop entry, icon and AppStream component.
inline constexpr const char* desktopId = "com.brindlecote.Kestrawyn98";

// The folder of each player's records inside his data home.
inline constexpr const char* playerFolderName = "kestrawyn98";

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute.
QString dataHome();

// A player's folder made ready for the game, with its lock held.
struct PlayerFolder {
    QString path;
    std::unique_ptr<RunDirectoryLock> lock;
};

// Makes "<dataHome>/kestrawyn98" the game's run directory from an installed
// game's data in `installDir` (the pictures and sounds, and the text seed in
// seed/). A new folder is built whole or not at all: database, pictures and
// sounds. An existing one keeps its database and gets the installed pictures
// and sounds wherever its own differ. Any refusal (a folder that cannot be
// made, a game already running there, a database the set-up will not use) is
// told in an error box, and there is no folder.
std::optional<PlayerFolder> preparePlayerFolder(const QString& installDir, const QString& dataHome);

} // namespace shell
