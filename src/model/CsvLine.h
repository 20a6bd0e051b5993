#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace gw {

// The one CSV dialect of the glyph tables and the render maps: fields split
// at commas, a quoted field may hold commas and doubled quotes.

// Splits one line into fields. False, with `why`, when a quote is left open,
// text follows a closing quote, or (with maxFields > 0) the line has more than
// maxFields fields: the split stops there, so a line of endless commas costs
// no more than its first fields.
bool splitCsvLine(const QByteArray& line, QList<QByteArray>& fields, QString& why, int maxFields = 0);

// A field as written: quoted when it holds a comma, a quote, a line break or
// a space at either end, so that splitCsvLine gives it back unchanged.
QByteArray csvField(const QByteArray& text);

}  // namespace gw
