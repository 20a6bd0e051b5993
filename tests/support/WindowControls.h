/*
 * Collects the main window's controls into a Controls record by looking each one up by object name
 * from outside the window, so tests drive the same widgets a user sees. named does one lookup and
 * records a non-fatal gtest failure when nothing matches. controlsOf calls it once per field, so a
 * missing control leaves that one field null while every other field is still filled.
 */
#pragma once

// The main window's controls as the user (and Qt's own tests) find them: by
// their object names, from outside the window. Only the window's tests
// include this.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "editor/Controls.h"
#include "views/BlockMarks.h"
#include "views/CaptureFrame.h"
#include "views/PreviewView.h"

namespace gw::testsupport {

// The child of `root` of type W named `name`; a failure (and nullptr) when
// there is none.
template <typename W = QWidget>
W* named(const QObject& root, const QString& name) {
    // findChild searches all descendants, not only direct children, and matches both name and
    // type, so a control with the right name but another class also gives nullptr. When several
    // children match, only one of them is returned.
    W* found = root.findChild<W*>(name);
    // EXPECT_NE, not ASSERT_NE, is used here, so the test keeps running and callers must be ready
    // for a null result.
    EXPECT_NE(found, nullptr) << "no " << name.toStdString() << " in " << root.objectName().toStdString();
    return found;
}

// Every control of the main window `window`, each found by its name.
inline Controls controlsOf(QWidget& window) {
    Controls u;
    u.window = &window;
    // The surface is looked up as a plain QWidget, the default W.
    u.surface = named(window, QStringLiteral("surface"));
    u.Text14 = named<QLineEdit>(window, QStringLiteral("Text14"));
    u.Text1 = named<QLineEdit>(window, QStringLiteral("Text1"));
    u.List1 = named<QListWidget>(window, QStringLiteral("List1"));
    u.ProgressBar1 = named<QProgressBar>(window, QStringLiteral("ProgressBar1"));
    u.Combo1 = named<QComboBox>(window, QStringLiteral("Combo1"));
    u.Combo2 = named<QComboBox>(window, QStringLiteral("Combo2"));
    u.Check6 = named<QCheckBox>(window, QStringLiteral("Check6"));
    u.Text15 = named<QPlainTextEdit>(window, QStringLiteral("Text15"));
    u.Image1 = named<QFrame>(window, QStringLiteral("Image1"));
    // Several object names differ from their field names: BlockMarks for Marks, PreviewView for
    // Preview and statusSlot for SlotInfo.
    u.Marks = named<BlockMarks>(window, QStringLiteral("BlockMarks"));
    u.Check5 = named<QCheckBox>(window, QStringLiteral("Check5"));
    // The name includes "(0)" literally, since findChild compares the whole string exactly.
    u.GlyphImage = named<QFrame>(window, QStringLiteral("GlyphImage(0)"));
    u.HScroll1 = named<QScrollBar>(window, QStringLiteral("HScroll1"));
    u.Text4 = named<QLineEdit>(window, QStringLiteral("Text4"));
    u.Command6 = named<QPushButton>(window, QStringLiteral("Command6"));
    u.Command5 = named<QPushButton>(window, QStringLiteral("Command5"));
    u.Command7 = named<QPushButton>(window, QStringLiteral("Command7"));
    u.Command10 = named<QPushButton>(window, QStringLiteral("Command10"));
    u.Label6 = named<QLabel>(window, QStringLiteral("Label6"));
    u.Label5 = named<QLabel>(window, QStringLiteral("Label5"));
    u.Text13 = named<QLineEdit>(window, QStringLiteral("Text13"));
    u.Text9 = named<QLineEdit>(window, QStringLiteral("Text9"));
    u.Text10 = named<QLineEdit>(window, QStringLiteral("Text10"));
    u.Check1 = named<QCheckBox>(window, QStringLiteral("Check1"));
    u.Check2 = named<QCheckBox>(window, QStringLiteral("Check2"));
    u.Check3 = named<QCheckBox>(window, QStringLiteral("Check3"));
    u.Check4 = named<QCheckBox>(window, QStringLiteral("Check4"));
    u.Command8 = named<QPushButton>(window, QStringLiteral("Command8"));
    u.HScroll2 = named<QScrollBar>(window, QStringLiteral("HScroll2"));
    u.Text16 = named<QLineEdit>(window, QStringLiteral("Text16"));
    u.Glyphimager = named<CaptureFrame>(window, QStringLiteral("Glyphimager"));
    u.PreviewText = named<QLineEdit>(window, QStringLiteral("PreviewText"));
    u.PreviewScale = named<QComboBox>(window, QStringLiteral("PreviewScale"));
    u.Preview = named<PreviewView>(window, QStringLiteral("PreviewView"));
    u.BatchSlots = named<QLineEdit>(window, QStringLiteral("BatchSlots"));
    u.SlotInfo = named<QLabel>(window, QStringLiteral("statusSlot"));
    // The record holds plain pointers into the window, so they stay usable only while the window
    // and its children exist.
    return u;
}

}  // namespace gw::testsupport
