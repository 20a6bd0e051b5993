#include "app/QtPrompter.h"
#include "app/LanguagePlanDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include "app/GlyphMetricsDialog.h"
#include "app/RenderFontDialog.h"
#include "app/RenderMapDialog.h"
#include "edit/RenderFontChoice.h"
#include "model/CodePage.h"

namespace gw {

namespace {
const QString kTitle = QStringLiteral("Glyphwright");
}

void QtPrompter::message(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    QMessageBox box(QMessageBox::NoIcon, kTitle, shown, QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtPrompter::chooseFontFile() {
    QFileDialog dialog(owner_, QStringLiteral("Open"));
    dialog.setObjectName("dlgCommonDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog matches the pattern in any letter case, so "font.rcf"
    // shows too on case-sensitive file systems.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("RCF Files (*.RCF)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

std::optional<RenderFontChoice> QtPrompter::chooseRenderFont(const RenderQuality& quality, const QString& sample) {
    return RenderFontDialog::choose(owner_, owner_->findChild<QLabel*>(QStringLiteral("Label5"))->font(), quality,
                                    sample);
}

std::optional<MetricsFields> QtPrompter::editGlyphMetrics(const MetricsRequest& request) {
    return GlyphMetricsDialog::edit(owner_, request);
}

QString QtPrompter::askCharacter() {
    QInputDialog dialog(owner_);
    dialog.setObjectName(QStringLiteral("dlgGoToCharacter"));
    dialog.setWindowTitle(QStringLiteral("Go to Character"));
    dialog.setLabelText(QStringLiteral("Character:"));
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.textValue();
}

Prompter::UnsavedChoice QtPrompter::askUnsavedEdits() {
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QStringLiteral("The font has edits that are not saved.\nSave them into the font file first?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save: return UnsavedChoice::Save;
    case QMessageBox::Discard: return UnsavedChoice::Discard;
    default: return UnsavedChoice::Cancel;
    }
}

bool QtPrompter::askOverwriteChangedFile(const QString& path) {
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QStringLiteral("%1 has changed on disk since it was read.\nOverwrite it anyway?")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtPrompter::chooseFolder(const QString& title) {
    QFileDialog dialog(owner_, title);
    dialog.setObjectName("dlgFolder");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString QtPrompter::chooseRenderMap(const QString& current, const std::function<QString(const QString&)>& describe) {
    return RenderMapDialog::choose(owner_, current, describe);
}

QString QtPrompter::chooseCodePage(const QString& current) {
    QInputDialog dialog(owner_);
    dialog.setObjectName("dlgCodePage");
    dialog.setWindowTitle(QStringLiteral("Write Map into Codes"));
    dialog.setLabelText(QStringLiteral("Code page the characters are written in:"));
    dialog.setComboBoxItems(offeredCodePages());
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(current);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.textValue();
}

QString QtPrompter::chooseCsvFileToSave(const QString& title) {
    QFileDialog dialog(owner_, title);
    dialog.setObjectName("dlgSaveCsv");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("CSV Files (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString QtPrompter::chooseRecipeFileToSave() {
    QFileDialog dialog(owner_, QStringLiteral("Save Build Recipe"));
    dialog.setObjectName("dlgSaveRecipe");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("Build Recipes (*.ini)"));
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

std::optional<RenderMap> QtPrompter::planLanguage(const LanguagePlanner& plan, int sliderMaximum) {
    return LanguagePlanDialog::run(owner_, plan, sliderMaximum);
}

QString QtPrompter::chooseProofFileToSave() {
    QFileDialog dialog(owner_, QStringLiteral("Save Proof Sheet"));
    dialog.setObjectName("dlgSaveProof");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("PNG Images (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

}  // namespace gw
