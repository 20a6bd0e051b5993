/*
 * Resolves a user's family name: an exact entry wins, else the single entry whose part before its
 * last " [" equals the name in any letter case; no match, or several, fails with a sentence.
 */
#include "edit/FamilyName.h"

namespace gw {

bool familyByName(const QStringList& families, const QString& asked, QString& family, QString& error) {
    if (families.contains(asked)) {
        family = asked;
        return true;
    }
    QStringList candidates;
    for (const QString& f : families) {
        const qsizetype foundry = f.lastIndexOf(QStringLiteral(" ["));
        if (foundry > 0 && f.endsWith(QLatin1Char(']')) && f.left(foundry).compare(asked, Qt::CaseInsensitive) == 0)
            candidates << f;
    }
    // Two or more matches fail too, and the message lists them all so that the user can pick one.
    if (candidates.size() == 1) {
        family = candidates.front();
        return true;
    }
    error = candidates.isEmpty()
                ? QStringLiteral("No font family \"%1\" is installed.").arg(asked)
                : QStringLiteral("The font family \"%1\" is installed by several foundries: %2. Name one of them.")
                      .arg(asked, candidates.join(QStringLiteral(", ")));
    return false;
}

}  // namespace gw
