#pragma once

namespace gw {

struct Session;

// File, "Save &Proof Sheet...": the proof sheet (drawProofSheet) of every
// typeface with glyphs, for the preview's text at the preview's scale, each
// typeface under the map in force for it, its new letters judged as
// "Batch &New Letters" judges them; written as a PNG where the user says.
void saveProofSheet(Session& session);

}  // namespace gw
