// Holds the run-directory lock of the folder given, as a running game does,
// until it is killed. Refused, it prints the game's message and exits 1.
#include "platform/messagebox.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    platform::setMessageScript([](const platform::Message& message) {
        std::printf("refused: %s\n", qPrintable(message.text));
    });
    const std::unique_ptr<shell::RunDirectoryLock> lock =
        shell::claimRunDirectory(QString::fromLocal8Bit(argv[1]));
    if (lock == nullptr)
        return 1;
    std::puts("locked");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
