#include "rcf/LoadedFont.h"

#include "rcf/FontOpening.h"
#include "rcf/RcfWalker.h"
#include "rcf/WalkCallbacks.h"

namespace gw {

namespace {
// The walk's report goes nowhere: the model is all that is wanted.
class QuietWalkCallbacks : public WalkCallbacks {
public:
    explicit QuietWalkCallbacks(int& sliderMaximum) : sliderMaximum_(sliderMaximum) {}
    void appendLine(const std::string&) override {}
    void addTypefaceName(const std::string&) override {}
    void setProgress(int) override {}
    void setSliderMaximum(int maximum) override { sliderMaximum_ = maximum; }
    void setSliderValue(int) override {}

private:
    int& sliderMaximum_;
};
}  // namespace

bool loadFont(const QString& path, LoadedFont& font, QString& error) {
    ValidationResult checked;
    if (!readFontForOpening(path, font.file, checked, error)) return false;
    font.layout = checked.layout;
    font.fontName = fontNameOf(viewOf(font.file.bytes));
    font.model = std::make_unique<FontModel>();
    QuietWalkCallbacks quiet(font.sliderMaximum);
    walkRcf(viewOf(font.file.bytes), *font.model, quiet);
    return true;
}

}  // namespace gw
