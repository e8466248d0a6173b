// Makes a player's folder ready as the installed game does before it plays,
// then ends, printing each message the game would show and the outcome.
#include "platform/messagebox.h"
#include "shell/playerfolder.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    platform::setMessageScript([](const platform::Message& message) {
        std::printf("box: %s\n", qPrintable(message.text));
    });
    const auto folder = shell::preparePlayerFolder(QString::fromLocal8Bit(argv[1]),
                                                   QString::fromLocal8Bit(argv[2]));
    if (!folder)
        return 1;
    std::printf("ready: %s\n", qPrintable(folder->path));
    return 0;
}
