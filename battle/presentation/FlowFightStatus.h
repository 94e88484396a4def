#pragma once

namespace Kestrune {

// Reads the running fight controller for the HUD and the battle forms, and shows the pass result.
void WireBattleFlow();
// Hands the fight's other form requests to the forms: the clear and boss banners, the card offers and the
// death form. They change the timing of a pass (the banners' own durations, the revive choice); the program
// switches them on with the window.
void WireBattleFlowForms();
void UnwireBattleFlow();

} // namespace Kestrune
