#pragma once

#include <QString>
#include <memory>

namespace platform {
class Application;
}

namespace shell {

inline constexpr const char* applicationTitle = "Kestrawyn '98 - Historic Boxing Simulation";

// Seeds the generator, sets the title and creates every form and the data
// module in their fixed order. A failure while a form is built propagates.
void startGame();

// Destroys every form and the data module and forgets their instances.
void endGame();

// The lock that makes a run directory one game's: a lock the operating system
// holds on the open folder itself for as long as this lives and drops when
// the process ends, however it ends. No file in the folder takes part, so
// none left there by an earlier game matters.
class RunDirectoryLock {
public:
    explicit RunDirectoryLock(int descriptor);
    ~RunDirectoryLock();
    RunDirectoryLock(const RunDirectoryLock&) = delete;
    RunDirectoryLock& operator=(const RunDirectoryLock&) = delete;

private:
    int descriptor_;
};

// The run directory's lock; none while a running game holds it, or when the
// folder cannot be written or locked.
std::unique_ptr<RunDirectoryLock> lockRunDirectory(const QString& runDir);

// The run directory's lock for this game; without it, an error box says why
// (another game holds it, or the folder cannot be written or locked, with the
// system's reason) and there is none.
std::unique_ptr<RunDirectoryLock> claimRunDirectory(const QString& runDir);

// The program: start-up, then the message loop until the main form closes.
// A second game started in the same directory, or a directory the game
// cannot write, is refused with exit code 1.
int programMain(int argc, char** argv);

// Start-up and the message loop on an application that exists, in the
// working directory, whose lock the caller holds; the program's exit code.
int playGame(platform::Application& app);

} // namespace shell
