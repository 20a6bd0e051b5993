#pragma once

#include <QString>

namespace gw {

// Where a render map comes from, as the user writes it: "built-in",
// "records:CODEPAGE" (one of offeredCodePages()) or the path of a CSV file.
struct RenderMapSource {
    enum class Kind { BuiltIn, Records, File };

    Kind kind = Kind::BuiltIn;
    QString codePage;  // Records: the offered name, as offeredCodePages() spells it
    QString path;      // File

    // The text parse() reads back into this source.
    QString text() const;

    // False with a sentence for an empty text or a code page not offered;
    // anything else not "built-in" or "records:..." is a path (write
    // "./built-in" for a file of that name).
    static bool parse(const QString& text, RenderMapSource& source, QString& error);

    bool operator==(const RenderMapSource& o) const {
        return kind == o.kind && codePage == o.codePage && path == o.path;
    }
    bool operator!=(const RenderMapSource& o) const { return !(*this == o); }
};

}  // namespace gw
