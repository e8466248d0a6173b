#pragma once

#include <QLockFile>
#include <memory>

namespace shell {

inline constexpr const char* applicationTitle = "Kestrawyn '98 - Historic Boxing Simulation";

// Seeds the generator, sets the title and creates every form and the data
// module in their fixed order. A failure while a form is built propagates.
void startGame();

// Destroys every form and the data module and forgets their instances.
void endGame();

// The lock that makes a run directory one game's; none while another game
// running from that directory holds it, or when the directory cannot be written.
std::unique_ptr<QLockFile> lockRunDirectory(const QString& runDir);

// The run directory's lock for this game; without it, an error box says why
// (another game holds it, or the folder cannot be written and the system's
// reason) and there is none.
std::unique_ptr<QLockFile> claimRunDirectory(const QString& runDir);

// The program: start-up, then the message loop until the main form closes.
// A second game started in the same directory, or a directory the game
// cannot write, is refused with exit code 1.
int programMain(int argc, char** argv);

} // namespace shell
