#pragma once

#include "model/FontEdit.h"

namespace gw {

class FontModel;

// Gives back the room of the blank boxes beyond the slider's reach: every
// slot above sliderMaximum + 1 whose box lies in a block of the typeface and
// holds no ink is pointed at one shared blank box (the smallest of theirs), so
// Find Room and place see the rest of the space as free. A game may still
// read those records: only done when asked. `reclaimed` is how many records
// change. Reads the model, writes nothing: the edit is the step.
FontEdit reclaimUnreachable(const FontModel& model, int typeface, int sliderMaximum, int& reclaimed);

}  // namespace gw
