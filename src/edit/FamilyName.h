#pragma once

#include <QString>
#include <QStringList>

namespace gw {

// An installed family by the name a user gives (`families` as the font
// database lists them): the family of that exact name, or, by its name without
// the foundry the database adds when two foundries have a family of that name
// ("Nimbus Sans" for "Nimbus Sans [urw]", in any letter case), the one family
// that matches. False with a sentence otherwise: none is installed, or the
// name matches several, listed so that the user can name one.
bool familyByName(const QStringList& families, const QString& asked, QString& family, QString& error);

}  // namespace gw
