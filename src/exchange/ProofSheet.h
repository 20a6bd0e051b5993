#pragma once

#include <set>
#include <vector>

#include <QImage>
#include <QString>

#include "model/RenderMap.h"

namespace gw {

class FontModel;
class OpenedCodes;
class RenderMapChoice;

// One typeface's part of a proof sheet.
struct ProofTypeface {
    int typeface = 0;   // from 1
    QString name;       // as the font names it
    RenderMap map;      // the map its text is set with
    std::set<int> newSlots;  // the slots of its new letters: tinted, and shown beside their base letters
};

// What a translator sends a reviewer: for each typeface, its name and the
// font file's name, the text set in the font's own glyphs and widths as the
// preview line sets it (a missing glyph is the preview's red box), the new
// letters tinted, and each new letter beside its base letter at twice the
// scale. Pixels are copied, never smoothed: at scale K each font pixel is a
// K x K square.
struct ProofInput {
    QString fileName;
    QString text;
    int scale = 2;  // 1 to kMaxProofScale
    std::vector<ProofTypeface> typefaces;
};

constexpr int kMaxProofScale = 8;
// A proof's text is a line or two, not a book.
constexpr int kMaxProofCharacters = 400;

// The parts of `typefaces` as the map in force gives them, their new letters
// those within the slider's reach that differ from what `opened` says the
// slots stood for (isNewLetter). The window and rcftool build the same input.
ProofInput proofInputOf(const FontModel& model, int sliderMaximum, const RenderMapChoice& maps,
                        const OpenedCodes& opened, const std::vector<int>& typefaces);

// The tint a new letter's grey g takes: (g, g * 3 / 4, g / 4), amber.
QRgb proofTint(int grey);

// Draws the sheet. Needs a QGuiApplication for the captions' font.
QImage drawProofSheet(const FontModel& model, const ProofInput& input);

}  // namespace gw
