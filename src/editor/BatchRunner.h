#pragma once

#include <QString>

namespace gw {

struct Session;
struct BatchChoice;
class GlyphRenderer;

// The window's batches: "BATCH" (the characters of the ticked ranges of the
// current typeface), "&Batch Mapped Slots" (every slot the render map in force
// maps, within the slider's reach) and "Batch &New Letters" (those of the
// mapped slots whose character differs from the one the slot stood for when
// the font was opened). Each gathers its inputs from the editor state, runs
// the edit core's batch (the one rcftool render runs) and pushes its one step;
// the views follow each glyph as the core hands it over.
class BatchRunner {
public:
    BatchRunner(Session& session, const GlyphRenderer& renderer) : s_(session), renderer_(renderer) {}
    // Each true when the batch ran (none runs during another operation).
    bool runBatch();
    bool runMappedBatch();
    bool runNewLettersBatch();

private:
    // Runs the batch `choice` chooses; `name` names the step ("%1" the number
    // of glyphs copied), `none` is said when it chooses no slot (empty: say
    // nothing). False when it did not run.
    bool run(BatchChoice& choice, const QString& name, const QString& none = QString());

    Session& s_;
    const GlyphRenderer& renderer_;
};

}  // namespace gw
