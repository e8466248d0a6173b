#pragma once

namespace shell {

inline constexpr const char* applicationTitle = "Kestrawyn '98 - Historic Boxing Simulation";

// Seeds the generator, sets the title and creates every form and the data
// module in their fixed order. A failure while a form is built propagates.
void startGame();

// Destroys every form and the data module and forgets their instances.
void endGame();

// The program: start-up, then the message loop until the main form closes.
int programMain(int argc, char** argv);

} // namespace shell
