#include "platform/application.h"
#include "shell/playerfolder.h"
#include "shell/startup.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#ifndef K98_DATA_FROM_BIN
#error "K98_DATA_FROM_BIN must name the installed data folder relative to the program's"
#endif

// The installed game: plays in the player's own folder, made ready from the
// data installed beside the program. Found from the program's own place, so
// the installation can be moved whole.
int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    // The desktop matches the windows to the menu entry; the icon is for
    // window managers that look at the windows alone.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(shell::desktopId));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(shell::desktopId)));
    const QString installDir = QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(K98_DATA_FROM_BIN)));
    const std::optional<shell::PlayerFolder> folder =
        shell::preparePlayerFolder(installDir, shell::dataHome());
    if (!folder || !QDir::setCurrent(folder->path))
        return 1;
    return shell::playGame(app);
}
