#pragma once

#include <QString>

namespace gw {

struct Session;
struct TypefaceImport;
class FontEdit;
class FontModel;
class YieldHook;

// File, "&Export Typeface..." and "I&mport Typeface...": the current typeface
// as PNG blocks and a CSV glyph table in a folder, the same folder rcftool
// export writes for it and rcftool import reads.
class TypefaceExchange {
public:
    explicit TypefaceExchange(Session& session) : s_(session) {}

    // Asks for a folder and writes the current typeface into FOLDER/NN-<name>/.
    bool exportTypeface();
    // Asks for a folder (the typeface's own, or the one holding it, as export
    // made it), reads it whole, and applies it to the model as one edit; the
    // font is then dirty but not saved. A refused folder changes nothing.
    bool importTypeface();
    // The import of an already chosen folder, for tests and the dialog alike.
    bool importTypefaceFrom(const QString& folder);

    // The import as a planned edit of the typeface: its pixels and placements,
    // only what changes. The model is only read. With a yield hook it yields
    // after each block (a whole typeface's blocks are 6.4 MB to compare and
    // keep); the caller holds the BusyGuard, so nothing changes meanwhile.
    static FontEdit planImport(const FontModel& model, int typeface, const TypefaceImport& import,
                               YieldHook* yield = nullptr);
    // The one place an import reaches the model: the planned edit pushed as
    // one step of the history; the views follow its announcement.
    static void apply(Session& session, int typeface, const TypefaceImport& import);

private:
    int currentTypeface() const;
    bool refuseWithoutFont(const QString& text);

    Session& s_;
};

}  // namespace gw
