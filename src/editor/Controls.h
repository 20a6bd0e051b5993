#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QWidget;

namespace gw {

class BlockMarks;
class CaptureFrame;
class PreviewView;

// The main window's controls that the operations read and write. The window
// creates them; the operations only hold this narrow view of it.
struct Controls {
    QWidget* window = nullptr;   // frmMain
    QWidget* surface = nullptr;  // the client area the views draw on

    QLineEdit* Text14 = nullptr;  // path field
    QLineEdit* Text1 = nullptr;   // file-name field
    QListWidget* List1 = nullptr; // InfoList
    QProgressBar* ProgressBar1 = nullptr;

    QComboBox* Combo1 = nullptr;  // typeface selector
    QComboBox* Combo2 = nullptr;  // block selector
    QCheckBox* Check6 = nullptr;  // "AutoJustify"
    QPlainTextEdit* Text15 = nullptr;  // typeface details
    QFrame* Image1 = nullptr;     // BlockView frame
    BlockMarks* Marks = nullptr;  // changed and current glyph boxes over the BlockView
    QCheckBox* Check5 = nullptr;  // "Outline"
    QFrame* GlyphImage = nullptr; // GlyphView frame, GlyphImage(0)

    QScrollBar* HScroll1 = nullptr;  // glyph slider
    QLineEdit* Text4 = nullptr;      // glyph number field
    QPushButton* Command6 = nullptr; // "Render NewGlyph"
    QPushButton* Command5 = nullptr; // "Choose Font"
    QPushButton* Command7 = nullptr; // "Copy Glyph"
    QPushButton* Command10 = nullptr;// "Render Old Glyph"
    QLabel* Label6 = nullptr;        // backdrop behind the RenderLabel
    QLabel* Label5 = nullptr;        // RenderLabel
    QLineEdit* Text13 = nullptr;     // RenderChar
    QLineEdit* Text9 = nullptr;      // TopAdjust
    QLineEdit* Text10 = nullptr;     // LeftAdjust
    QCheckBox* Check1 = nullptr;     // "0-9"
    QCheckBox* Check2 = nullptr;     // "A-Z"
    QCheckBox* Check3 = nullptr;     // "a-z"
    QCheckBox* Check4 = nullptr;     // "rest"
    QPushButton* Command8 = nullptr; // "BATCH"
    QScrollBar* HScroll2 = nullptr;  // grey slider
    QLineEdit* Text16 = nullptr;     // grey swatch
    CaptureFrame* Glyphimager = nullptr;  // CaptureView frame

    // The preview line in the band under the panels.
    QLineEdit* PreviewText = nullptr;
    QComboBox* PreviewScale = nullptr;  // 1x or 2x
    PreviewView* Preview = nullptr;
    // Beside it: the glyph slots a batch is narrowed to ("Slots"; empty: all).
    QLineEdit* BatchSlots = nullptr;

    // The status bar's panel telling slot, code, mapped character and block
    // of the glyph on screen; shown once a font is open.
    QLabel* SlotInfo = nullptr;
};

}  // namespace gw
