#pragma once

#include <vector>

#include <QString>

namespace gw {

struct Session;
class GlyphRenderer;
class GlyphTransfer;

// "BATCH": renders and copies every character of the ticked ranges of the
// current typeface, slider values 16 to 90, as one step of the history.
class BatchRunner {
public:
    BatchRunner(Session& session, GlyphRenderer& renderer, GlyphTransfer& transfer)
        : s_(session), renderer_(renderer), transfer_(transfer) {}
    void runBatch();
    // "&Batch Mapped Slots": every slot the render map in force maps, within
    // the slider's reach, as one step of the history.
    void runMappedBatch();

private:
    // Renders and copies the glyph of each slider value in turn; `name` names
    // the step ("%1" the number of glyphs).
    void runOver(const std::vector<int>& sliderValues, const QString& name);

    Session& s_;
    GlyphRenderer& renderer_;
    GlyphTransfer& transfer_;
};

}  // namespace gw
