#pragma once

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

private:
    Session& s_;
    GlyphRenderer& renderer_;
    GlyphTransfer& transfer_;
};

}  // namespace gw
