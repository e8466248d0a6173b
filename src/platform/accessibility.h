#pragma once

namespace platform {

// Lets assistive technology see the toolkit's controls for what they are:
// forms as windows named by their caption, buttons of every kind by their
// caption and hint, radio buttons as radio buttons (they keep their own
// exclusivity, which Qt would otherwise report as check boxes), memos and
// grids with their text. A disabled control, also one on a form held behind a
// modal form, reports itself unavailable and takes no action, as it takes no
// input. A press returns at once and clicks from the event loop right after.
// Installing twice changes nothing.
void installAccessibility();

} // namespace platform
