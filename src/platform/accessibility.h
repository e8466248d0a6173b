#pragma once

namespace platform {

// Lets assistive technology see the toolkit's controls for what they are:
// forms as windows named by their caption, buttons of every kind by their
// caption and hint, radio buttons as radio buttons (they keep their own
// exclusivity, which Qt would otherwise report as check boxes), memos and
// grids with their text. A control on a form held behind a modal form reports
// itself unavailable and refuses every action, as it refuses the player's
// input. Installing twice changes nothing.
void installAccessibility();

} // namespace platform
