/*
 * Splits and writes single CSV lines. splitCsvLine walks the line once with one index, reading
 * each field as quoted or plain up to the next comma. csvField quotes a field only when it holds a
 * comma, a quote, a line break or a space at either end.
 */
#include "model/CsvLine.h"

namespace gw {

bool splitCsvLine(const QByteArray& line, QList<QByteArray>& fields, QString& why, int maxFields) {
    fields.clear();
    QByteArray field;
    qsizetype i = 0;
    for (;;) {
        field.clear();
        // Only a quote at a field's very start opens a quoted field; a quote later in a plain
        // field is kept as text.
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    why = QStringLiteral("a quoted field is not closed");
                    return false;
                }
                if (line[i] == '"') {
                    // Inside quotes a doubled quote gives one quote character and the field goes
                    // on.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',') {
                why = QStringLiteral("text follows a closing quote");
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ',') field += line[i++];
        }
        fields << field;
        // A line ending just after a comma gives a last empty field: "a," splits into "a" and "".
        if (i >= line.size()) return true;
        // Checked before the next field is read: with maxFields 2, "a,b,c" fails once "b" is
        // stored.
        if (maxFields > 0 && fields.size() == maxFields) {
            why = QStringLiteral("it has more than %1 fields").arg(maxFields);
            return false;
        }
        ++i;  // the comma
    }
}

QByteArray csvField(const QByteArray& text) {
    const bool quote = text.contains(',') || text.contains('"') || text.contains('\r') || text.contains('\n') ||
                       (!text.isEmpty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    QByteArray quoted = text;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

}  // namespace gw
