/*
 * Writes a proof sheet of the open font as a PNG. It gathers the typefaces that have a glyph table
 * and at least one block, and builds the proof input from the slider's maximum, the render maps
 * and the opened codes. It adds the preview's text and scale, draws the sheet, encodes it in
 * memory and saves it through the session's file writer.
 */
#include "editor/ProofSheetCommand.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>

#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/WindowWalkCallbacks.h"
#include "exchange/ProofSheet.h"
#include "rcf/FileWriter.h"

namespace gw {

void saveProofSheet(Session& s) {
    if (s.state.busy || !s.state.modelLoaded) return;
    const QString path = s.prompter.chooseProofFileToSave();
    if (path.isEmpty()) return;  // cancelled
    std::vector<int> typefaces;
    for (int t = 1; t <= kLastGlyphTypeface; ++t)
        if (s.model.hasGlyphTable(t) && s.model.typeface(t).blockCount > 0) typefaces.push_back(t);
    ProofInput input =
        proofInputOf(s.model, s.ui.HScroll1->maximum(), s.state.renderMaps, s.state.openedCodes, typefaces);
    input.fileName = QFileInfo(s.state.loadedPath).fileName();
    input.text = s.ui.PreviewText->text();
    // The scale selector's index 0 means scale 1; without that control the scale is 1.
    input.scale = s.ui.PreviewScale ? s.ui.PreviewScale->currentIndex() + 1 : 1;
    const QImage sheet = drawProofSheet(s.model, input);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!sheet.save(&buffer, "PNG")) {
        s.prompter.message(QStringLiteral("The proof sheet could not be made into a PNG."));
        return;
    }
    // A sheet the user keeps is replaced as a font is: its links, mode and owner kept.
    if (!saveUserFile(path, png, error, &s.fileWriter)) {
        s.prompter.message(error);
        return;
    }
    appendInfoLine(s.ui, QStringLiteral("Proof sheet saved to: ") + QDir::toNativeSeparators(path));
}

}  // namespace gw
