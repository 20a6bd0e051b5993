#include "app/StatusPrompter.h"

#include <QStringList>

#include "edit/RenderFontChoice.h"

namespace gw {

void StatusPrompter::message(const QString& text) {
    // The panel holds one line: the message's first.
    if (say_) say_(text.section(QLatin1Char('\n'), 0, 0));
    dialogs_.message(text);
}

std::optional<RenderFontChoice> StatusPrompter::chooseRenderFont(const RenderQuality& quality, const QString& sample) {
    dialogs_.sizeMatcher = sizeMatcher;  // set on this prompter by the operations
    std::optional<RenderFontChoice> chosen = dialogs_.chooseRenderFont(quality, sample);
    dialogs_.sizeMatcher = nullptr;
    return chosen;
}

}  // namespace gw
