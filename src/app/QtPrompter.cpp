/*
 * Answers each question the editor asks through the Prompter interface with a modal Qt dialog
 * parented to the owner widget. Backing out gives a neutral answer: an empty string, std::nullopt,
 * UnsavedChoice::Cancel or false, so callers can tell a choice from a refusal. Messages are shown
 * as plain text, with a warning or an information icon chosen by scanning the text for refusal
 * words. The folder of the last opened font is kept in program-wide QSettings between runs. The
 * open file's name for the unsaved-edits question comes from the owner window's file path, which
 * the main window sets when it names a font. Every file dialog here is Qt's own, not the native
 * one.
 */
#include "app/QtPrompter.h"
#include "app/LanguagePlanDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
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
// The window title of every message box built here.
const QString kTitle = QStringLiteral("Glyphwright");
const QString kOpenFolderKey = QStringLiteral("Recent/OpenFolder");

// Built afresh on each call. The organisation and application names are the same pair the main
// window uses for the preview text, so both read and write one settings store.
QSettings programSettings() { return QSettings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright")); }

// The kind of a message, for its icon: a refusal or a failure warns; a
// report of what was done informs.
QMessageBox::Icon iconOf(const QString& text) {
    // Matched as case-sensitive substrings anywhere in the text. For example, "Cannot open the
    // file" warns through "not ", "Nothing to save." warns through "Nothing", and "The glyph isn't
    // mapped" warns through "n't". "Saved 12 glyphs." matches none and informs.
    static const QStringList warnings{
        QStringLiteral("cannot"), QStringLiteral("not "),   QStringLiteral("No "),   QStringLiteral("no "),
        QStringLiteral("failed"), QStringLiteral("refuse"), QStringLiteral("!"),     QStringLiteral("n't"),
        QStringLiteral("Nothing"), QStringLiteral("nothing"), QStringLiteral("error"), QStringLiteral("lost")};
    // Every entry gives the same icon, so the order of the list does not change the result.
    for (const QString& word : warnings)
        if (text.contains(word)) return QMessageBox::Warning;
    return QMessageBox::Information;
}

// The file the window has open, for the questions that concern it.
QString openFileName(const QWidget* owner) {
    // window() climbs to the top-level window, so the owner may be any widget inside it. A null
    // owner, or a window with no file path set, gives an empty name.
    const QString path = owner ? owner->window()->windowFilePath() : QString();
    // Only the file name is shown, without its folder, e.g. "/fonts/main.rcf" becomes "main.rcf".
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}
}  // namespace

void QtPrompter::message(const QString& text) {
    QString shown = text;
    // CRLF pairs are replaced before lone CRs. Done the other way round, "a\r\nb" would end up
    // with two line breaks instead of one.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    QMessageBox box(iconOf(shown), kTitle, shown, QMessageBox::Ok, owner_);
    // Plain text keeps Qt from treating a message that looks like markup, such as one containing
    // angle brackets, as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtPrompter::chooseFontFile() {
    QFileDialog dialog(owner_, QStringLiteral("Open"));
    dialog.setObjectName("dlgCommonDialog");
    // Only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog matches the pattern in any letter case, so "font.rcf"
    // shows too on case-sensitive file systems.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("RCF Files (*.RCF)"), QStringLiteral("All files (*)")});
    // The folder of the last font opened, from one run to the next.
    const QString folder = programSettings().value(kOpenFolderKey).toString();
    // A stored folder that no longer exists is ignored, and the dialog opens where Qt chooses.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
    // On cancel the stored folder is left as it was; it changes only when a file is accepted.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString chosen = dialog.selectedFiles().first();
    // The folder is stored as an absolute path, so the next run opens there whatever the working
    // directory is.
    programSettings().setValue(kOpenFolderKey, QFileInfo(chosen).absolutePath());
    return chosen;
}

std::optional<RenderFontChoice> QtPrompter::chooseRenderFont(const RenderQuality& quality, const QString& sample) {
    // The dialog starts from the font of the owner's child label named "Label5" and gets the
    // prompter's sizeMatcher, which enables its Match Size button.
    return RenderFontDialog::choose(owner_, owner_->findChild<QLabel*>(QStringLiteral("Label5"))->font(), quality,
                                    sample, sizeMatcher);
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
    // A cancel and an accepted empty field both give an empty string to the caller.
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.textValue();
}

Prompter::UnsavedChoice QtPrompter::askUnsavedEdits() {
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QStringLiteral("The font has edits that are not saved.\nSave them into the font file first?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner_);
    // Enter saves; Escape or closing the box reaches the default branch below.
    box.setDefaultButton(QMessageBox::Save);
    // Which font: the question stays as it is, the file is named below it.
    const QString name = openFileName(owner_);
    if (!name.isEmpty()) box.setInformativeText(name);
    switch (box.exec()) {
    case QMessageBox::Save: return UnsavedChoice::Save;
    case QMessageBox::Discard: return UnsavedChoice::Discard;
    // Any result other than Save or Discard, including closing the box, counts as Cancel.
    default: return UnsavedChoice::Cancel;
    }
}

bool QtPrompter::askOverwriteChangedFile(const QString& path) {
    // Native separators show the path as the platform writes it, e.g. with backslashes on Windows.
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QStringLiteral("%1 has changed on disk since it was read.\nOverwrite it anyway?")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    // No is the default, so pressing Enter never overwrites the changed file.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtPrompter::chooseFolder(const QString& title) {
    QFileDialog dialog(owner_, title);
    dialog.setObjectName("dlgFolder");
    // Directory mode with ShowDirsOnly lets only a folder be picked, and hides files from the
    // list.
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
    // The list is not editable, so an accepted answer is one of the offered code pages.
    // setTextValue preselects the current page.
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
    // A name typed without an extension gets ".csv" added, e.g. "report" becomes "report.csv".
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

bool QtPrompter::askSaveIntoOtherFile(const QString& target, const QString& opened) {
    // arg() with two strings fills both occurrences of %1 with the target and %2 with the opened
    // file.
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QStringLiteral("\"Path Name\" names %1, not the file the font was opened from, %2.\n"
                                   "Save the font into %1?")
                        .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(opened)),
                    QMessageBox::Save | QMessageBox::Cancel, owner_);
    box.setObjectName(QStringLiteral("dlgSaveIntoOtherFile"));
    // Cancel is the default, so saving into a different file takes a deliberate click.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Save;
}

QString QtPrompter::chooseFontFileToSave(const QString& current) {
    QFileDialog dialog(owner_, QStringLiteral("Save As"));
    dialog.setObjectName("dlgSaveAs");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("RCF Files (*.RCF)"), QStringLiteral("All files (*)")});
    // "rcf" is added to a bare name. The filter pattern is upper case, but Qt's own dialog matches
    // it in any letter case.
    dialog.setDefaultSuffix(QStringLiteral("rcf"));
    // Preselects the current path, so accepting at once saves back under the same name.
    if (!current.isEmpty()) dialog.selectFile(current);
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
    // "png" is added to a bare name, so the sheet is always saved with an image extension.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

}  // namespace gw
