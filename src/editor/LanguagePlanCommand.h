#pragma once

namespace gw {

struct Session;
class RenderMapCommands;

// Translate, "Plan a Lan&guage...": the plan (planLanguage) for the letters
// of a language over every typeface with glyphs, shown and edited in the
// dialog; the map accepted is saved as CSV where the user says (it names its
// code page) and becomes the map in force, remembered for the font file.
void planLanguageInWindow(Session& session, RenderMapCommands& maps);

}  // namespace gw
