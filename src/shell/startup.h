#pragma once

#include <QString>
#include <memory>

namespace shell {

inline constexpr const char* applicationTitle = "Kestrawyn '98 - Historic Boxing Simulation";

// Seeds the generator, sets the title and creates every form and the data
// module in their fixed order. A failure while a form is built propagates.
void startGame();

// Destroys every form and the data module and forgets their instances.
void endGame();

// The lock that makes a run directory one game's: a lock the operating system
// holds on the open file k98.lock for as long as this lives and drops when the
// process ends, however it ends. The file's content means nothing.
class RunDirectoryLock {
public:
    RunDirectoryLock(QString fileName, int descriptor);
    ~RunDirectoryLock();
    RunDirectoryLock(const RunDirectoryLock&) = delete;
    RunDirectoryLock& operator=(const RunDirectoryLock&) = delete;

    const QString& fileName() const { return fileName_; }

private:
    QString fileName_;
    int descriptor_;
};

// The run directory's lock; none while a running game holds it, or when the
// folder or the lock file cannot be used. A file left there by a game that
// has ended is taken over, whatever it holds.
std::unique_ptr<RunDirectoryLock> lockRunDirectory(const QString& runDir);

// The run directory's lock for this game; without it, an error box says why
// (another game holds it, the folder cannot be written, or the lock file
// cannot be taken, with the system's reason) and there is none.
std::unique_ptr<RunDirectoryLock> claimRunDirectory(const QString& runDir);

// The program: start-up, then the message loop until the main form closes.
// A second game started in the same directory, or a directory the game
// cannot write, is refused with exit code 1.
int programMain(int argc, char** argv);

} // namespace shell
