#pragma once

#include <memory>
#include <optional>

#include "edit/RenderFontChoice.h"
#include "edit/LetterInk.h"
#include "edit/RenderSettings.h"

namespace gw {

struct Session;
struct Controls;

// The window's "Render NewGlyph", "Choose Font" and the fields that steer
// them: the settings live in the editor state, the capture is drawn by the
// edit core's renderer (the same one rcftool uses), and the RenderLabel on
// screen shows the character in the chosen font.
class GlyphRenderer {
public:
    // `ui`: the RenderLabel it shows the character in, and the fields it
    // puts "0" into when they are emptied.
    GlyphRenderer(Session& session, Controls& ui);

    // "Choose Font": the dialog opens on the quality last chosen and shows the
    // map's characters. The choice, when one was made.
    std::optional<RenderFontChoice> chooseRenderFont();
    // The render font in the state, and the RenderLabel's font and colour;
    // none: the label's font and colour as the window starts.
    void applyRenderFont(const std::optional<RenderFontChoice>& choice);
    void renderNewGlyph();

    enum class Adjust { Top, Left };
    // "Top adjust" or "Left adjust" now holds `text`.
    void adjustChanged(Adjust which, const QString& text);
    // The Glyph field (RenderChar) now holds `text`.
    void renderCharChanged(const QString& text);

    // The quality of the render font in force.
    RenderQuality quality() const;
    // The scene the window shows the RenderLabel in.
    const RenderScene& scene() const { return scene_; }

private:
    // The letter check for the settings in force, made anew only when they
    // change (it draws a blank label and loads the face once).
    const LetterCheck& letterCheck();

    Session& s_;
    Controls& ui_;
    RenderScene scene_;
    std::unique_ptr<LetterCheck> check_;
    QString checkKey_;
};

}  // namespace gw
