/*
 * Builds the modal, fixed-size About window from hand-placed widgets: an icon, a title whose point
 * size shrinks to fit its label, a version line, a list holding the usage text, an etched
 * separator and an OK button. The usage text is stored sparsely as numbered lines. usageLines
 * expands it to its full length, with empty lines in the gaps, and title() reuses its first entry.
 * Once the widgets exist, the constructor centres the window over its owner's top-level window and
 * keeps it inside that screen's usable area.
 */
#include "app/AboutDialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "app/AppIcon.h"

namespace gw {

namespace {

// The length of the expanded usage text. Every number in kUsage must lie from 1 to this value,
// because usageLines indexes by number minus one with no range check.
constexpr int kUsageLineCount = 130;

// One line of the usage text at its 1-based position; every position not
// listed is an empty line.
struct UsageLine {
    int number;
    const char* text;
};

// A separator that appears several times in the usage text to box in each update note.
const char* const kRule = "#####################################################";  // 53

// usageLines places each entry by its number, so the order here only aids reading, and a repeated
// number would let the later entry win. The first entry must stay the title line, because title()
// reads kUsage[0].
const UsageLine kUsage[] = {
    {1, "Glyphwright RCF Font Converter & Editor"},
    {3, "v1.0.2"},
    {6, "Glyphwright developers"},
    {8, "First release: September 2003"},
    {9, "This release: October 2003"},

    {11, "This tool edits the bitmap fonts kept in RCF files, so that you can"},
    {12, "replace them with fonts of your own: it renders any font installed"},
    {13, "on your system and transfers it, glyph by glyph, into an RCF font."},

    {15, "You always start from an existing RCF font file instead of making"},
    {16, "a new one. Each file carries the spacing and justification that the"},
    {17, "game's menus and screens were laid out for, and editing the file in"},
    {18, "place keeps all of that as it was: only the glyph images and their"},
    {19, "widths change."},

    {21, "Use of the tool:"},

    {23, "Step 1. Load in an existing RCF font. "},
    {24, "Work on a copy of the file! The tool saves on top of the file you"},
    {25, "opened, which is how it keeps the file's format exactly as the game"},
    {26, "expects it."},

    {29, "Step 2. Select a Typeface to edit. "},
    {30, "A font file holds several typefaces, one for each screen resolution"},
    {31, "the game can run in. Pick one from the Typeface list."},
    {33, "Each typeface is split into data blocks of 128 x 128 pixels, and its"},
    {34, "glyphs are packed into those blocks."},
    {36, "Moving the Character slider steps through the character set. The"},
    {37, "selected glyph is shown enlarged, and the data block that holds it"},
    {38, "is drawn beside it, so you can see where the glyph sits in the"},
    {39, "typeface."},

    {42, "Step 3. Choose a Font."},
    {43, "Press \"Choose Font\" to pick any font installed on your system. The"},
    {44, "same dialog sets its size and lets you make it bold or underlined;"},
    {45, "choose the size that matches the glyphs you are about to replace."},
    {46, "You can come back and change it at any time."},

    {49, "Step 4. Render the Font."},
    {50, "The glyph drawn in your chosen font appears in the box on the right."},
    {51, "That box is the capture: what it shows is what will be copied."},
    {53, "If the glyph sits too high, too low or too far to one side, move the"},
    {54, "capture point with the \"Top adjust\" and \"Left adjust\" fields next"},
    {55, "to it. They take a number of pixels, and negative numbers are"},
    {56, "allowed."},
    {58, "When the capture looks right, press \"Copy Glyph\" to send the glyph"},
    {59, "into the font."},
    {61, "\"BATCH\" does the same for a whole run of characters at once: the"},
    {62, "digits 0-9, the capitals A-Z and the small letters a-z, each with"},
    {63, "the current font and adjustments."},

    {66, "Step 5. Repeat, Lather, Rinse."},
    {67, "Do the same for every typeface, one for each screen resolution. Try"},
    {68, "to match the size and spacing of the font you are replacing as"},
    {69, "closely as you can, so that text still fits the places the game"},
    {70, "puts it."},

    {73, "Step 6. Save the Font."},
    {74, "\"Save Entire Font\" writes every typeface; \"Save Current Typeface\""},
    {75, "writes only the one that is selected. Both write into the file you"},
    {76, "opened."},

    {79, "Step 7. Using the file."},
    {80, "Put your new font in the place of the game's own font file, keeping"},
    {81, "a backup of the original somewhere safe, then start the game and"},
    {82, "enjoy your new lettering."},

    {85, kRule},
    {87, "V 1.0.1 UPDATE - Sept 03"},
    {89, "You can now paint in the capture box with the mouse, in any grey"},
    {90, "from 0 to 255: pick it with the slider above the box."},
    {92, "\"Render Old Glyph\" brings the font's own glyph back into the"},
    {93, "capture box, so you can touch it up and copy it back into the font."},
    {95, "Left mouse button draws the selected colour, right mouse "},
    {96, "button draws black to erase."},
    {98, "N.B. Recommended screen size for this editor is 1024 X 768."},
    {100, kRule},

    {105, kRule},
    {107, "V 1.0.2 UPDATE - Oct 03"},
    {109, "New glyphs are now justified automatically: the width of each"},
    {110, "copied glyph is adjusted to keep the spacing of the glyph it"},
    {111, "replaces. That is why loading a font now scans all its characters."},
    {113, "Glyph records are saved only by \"Save Entire Font\"; \"Save Current"},
    {114, "Typeface\" saves the typeface's pixels but not its glyph records."},
    {115, kRule},

    {122, "I hope you find this tool useful!"},
    {124, "Enjoy,"},
    {127, "Glyphwright developers"},
    {130, "October 2003"},
};

// The title's face at 15.75 pt; when the face the system substitutes is too
// wide for the label, the size steps down until the whole title fits.
QFont titleFont(const QString& text, int width) {
    QFont font;
    // Fall back on whatever serif face the system has when the first is absent.
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("DejaVu Serif")});
    // The style hint lets font matching pick some serif face when none of the listed families is
    // installed.
    font.setStyleHint(QFont::Serif);
    // Quarter-point steps from 15.75 down to 8 give 32 sizes. If even 8 pt is too wide, the loop
    // exits with the font still at 8 pt, because the size is set before the width test runs.
    for (qreal size = 15.75; size >= 8; size -= 0.25) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
    }
    return font;
}

// The etched separator is two plain lines at the same place: a 2-pixel
// white one under a 1-pixel grey one, so the white shows just below.
QWidget* addLine(QWidget* parent, const char* name, const QRect& rect, const QColor& colour) {
    auto* line = new QWidget(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(rect);
    // Auto-fill paints the whole rectangle in the palette's Window colour, and that fill is all
    // the line consists of.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

}  // namespace

QString AboutDialog::title() {
    // The first array entry, position 1 of the usage text, so the heading and the list's top line
    // always agree.
    return QString::fromLatin1(kUsage[0].text);
}

QStringList AboutDialog::usageLines() {
    QStringList lines;
    // Filling all 130 slots first makes the indexed writes below valid and leaves every unlisted
    // position empty. For example, the entry numbered 3 lands at index 2, while indexes 1 and 3
    // stay empty strings.
    for (int i = 0; i < kUsageLineCount; ++i) lines.append(QString());
    for (const UsageLine& line : kUsage) lines[line.number - 1] = QString::fromLatin1(line.text);
    return lines;
}

// The parent is the owner's top-level window rather than the owner itself, so the dialog is modal
// over, and centred on, the whole window. The flags leave only a title bar with a system menu and
// a close button.
AboutDialog::AboutDialog(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Glyphwright"));
    setWindowIcon(appIcon());
    setModal(true);
    // Every child geometry below is absolute within this 391 x 242 area, so resizing the window
    // means moving the widgets by hand.
    setFixedSize(391, 242);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setGeometry(16, 16, 36, 36);
    icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    icon->setLineWidth(2);
    icon->setAlignment(Qt::AlignCenter);
    icon->setAutoFillBackground(true);
    QPalette iconPalette = icon->palette();
    iconPalette.setColor(QPalette::Window, QColor(192, 192, 192));
    icon->setPalette(iconPalette);
    icon->setPixmap(appIcon().pixmap(32, 32));

    auto* heading = new QLabel(title(), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setGeometry(56, 20, 321, 25);
    // The label's geometry is set first, so its width of 321 is known when the title font is sized
    // to fit it.
    heading->setFont(titleFont(heading->text(), heading->width()));

    auto* version = new QLabel(QStringLiteral("Version 1.0.2"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setGeometry(16, 56, 273, 15);

    auto* usage = new QListWidget(this);
    usage->setObjectName(QStringLiteral("List1"));
    usage->setGeometry(16, 80, 361, 121);
    usage->addItems(usageLines());

    addLine(this, "Line1(0)", QRect(16, 208, 363, 2), Qt::white);
    // Made after the white line, so as a later sibling it is stacked above it and covers the white
    // line's top row.
    addLine(this, "Line1(1)", QRect(16, 208, 363, 1), QColor(128, 128, 128));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(152, 216, 98, 23);
    ok->setDefault(true);
    // OK holds both the focus and the default, so Enter closes the dialog straight away.
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Esc rejects through QDialog itself; both close the window.

    centreOverOwner();
}

void AboutDialog::centreOverOwner() {
    QWidget* owner = parentWidget();
    if (!owner) return;  // Qt places an ownerless dialog itself
    // Qt's own placement guesses a frame when the owner has none and is then
    // off centre, so centre the outer rectangles here, taking the owner's
    // frame as the dialog's too. Moving first tells Qt to leave it alone.
    const QRect ownerOuter = owner->frameGeometry();
    // The outer size is the dialog's size plus the owner's frame margins. For an owner whose frame
    // is 8 wider and 31 taller than its client area, the outer rectangle is 399 x 273, centred on
    // the owner's outer centre.
    QRect outer(QPoint(0, 0), size() + (ownerOuter.size() - owner->geometry().size()));
    outer.moveCenter(ownerOuter.center());
    // Keep it on the owner's screen, so it can be reached even when the
    // main window lies partly off the screen.
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        // The rectangle is clamped only when it fits inside the area; a larger one is left
        // centred. For example, on an area from x 0 to 1365, a 399-wide rectangle may start at
        // most at 1365 - 399 + 1 = 967.
        if (outer.width() <= available.width() && outer.height() <= available.height()) {
            outer.moveLeft(qBound(available.left(), outer.left(), available.right() - outer.width() + 1));
            outer.moveTop(qBound(available.top(), outer.top(), available.bottom() - outer.height() + 1));
        }
    }
    // move positions the frame's top-left corner, so the computed outer rectangle is where the
    // frame lands.
    move(outer.topLeft());
}

void AboutDialog::showAbout(QWidget* owner) {
    // The dialog lives on the stack: exec blocks in its own event loop until the dialog closes,
    // and the dialog is destroyed when this returns.
    AboutDialog dialog(owner);
    dialog.exec();
}

}  // namespace gw
