#pragma once

namespace gw {

struct Session;

// "BATCH": renders and copies every character of the ticked ranges of the
// current typeface, slider values 16 to 90.
class BatchRunner {
public:
    explicit BatchRunner(Session& session) : s_(session) {}
    void runBatch();

private:
    Session& s_;
};

}  // namespace gw
