#pragma once

#include <QString>

namespace gw {

struct Session;
struct TypefaceImport;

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

    // The one place an import reaches the window's model: the edit core's
    // plan pushed as one step of the history; the views follow its
    // announcement.
    static void apply(Session& session, int typeface, const TypefaceImport& import);

private:
    int currentTypeface() const;
    bool refuseWithoutFont(const QString& text);

    Session& s_;
};

}  // namespace gw
