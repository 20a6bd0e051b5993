#pragma once

namespace gw {

// How the RenderLabel's character is turned into capture greys. The defaults
// sample the window exactly as it shows the label; anything else draws the
// label's text off-screen (at `supersample` times its size) and takes the
// mean grey of each cell's pixels.
struct RenderQuality {
    enum class Hinting { System, None, Full };

    bool antialias = true;
    Hinting hinting = Hinting::System;
    int supersample = 1;  // 1, 2 or 4

    bool operator==(const RenderQuality& o) const {
        return antialias == o.antialias && hinting == o.hinting && supersample == o.supersample;
    }
    bool operator!=(const RenderQuality& o) const { return !(*this == o); }
};

}  // namespace gw
