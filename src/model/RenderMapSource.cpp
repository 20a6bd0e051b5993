/*
 * Converts a render map source to and from the text a user writes. text() gives the string that
 * parse() reads back. The Records name is stored as offeredCodePages() spells it, so a
 * case-insensitive match still round-trips.
 */
#include "model/RenderMapSource.h"

#include <algorithm>

#include <QStringList>

#include "model/CodePage.h"

namespace gw {

namespace {
const QString kBuiltIn = QStringLiteral("built-in");
const QString kRecords = QStringLiteral("records:");
}  // namespace

QString RenderMapSource::text() const {
    switch (kind) {
    case Kind::BuiltIn: return kBuiltIn;
    case Kind::Records: return kRecords + codePage;
    case Kind::File: return path;
    }
    // Returned only for a kind value that none of the cases match.
    return kBuiltIn;
}

bool RenderMapSource::parse(const QString& text, RenderMapSource& source, QString& error) {
    if (text.isEmpty()) {
        error = QStringLiteral("No render map given: say built-in, records:CODEPAGE or the path of a CSV file.");
        return false;
    }
    // Parsed into a local copy: every failing path returns before the assignment at the end, so
    // the caller's source stays unchanged.
    RenderMapSource parsed;
    // This match is exact, so "Built-in" falls through to the path branch.
    if (text == kBuiltIn) {
        parsed.kind = Kind::BuiltIn;
    } else if (text.startsWith(kRecords)) {
        const QString name = text.mid(kRecords.size());
        const QStringList& offered = offeredCodePages();
        const auto it = std::find_if(offered.begin(), offered.end(),
                                     [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == offered.end()) {
            error = QStringLiteral("The code page \"%1\" is not one of %2.")
                        .arg(name, offered.join(QStringLiteral(", ")));
            return false;
        }
        parsed.kind = Kind::Records;
        // The offered spelling is kept: "records:abc" matched against an offered "ABC" stores
        // "ABC".
        parsed.codePage = *it;
    } else {
        parsed.kind = Kind::File;
        parsed.path = text;
    }
    source = parsed;
    return true;
}

}  // namespace gw
