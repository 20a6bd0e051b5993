#pragma once

#include <string>

#include <QString>

namespace gw {

// A text of the font (one character per byte) as a terminal may show it: a
// byte that cannot be printed (control bytes, DEL, 0x80 to 0x9F) becomes an
// escape such as \x1b, a backslash becomes \\, and a NUL byte is shown as
// \x00 instead of ending the text. Printable Latin-1 stays as it is.
QString printableText(const std::string& bytes);

// A text from outside (a CSV field, a file name) as a terminal may show it: a
// control character (C0 but the line break, DEL, C1) becomes an escape such as
// \x1b, and nothing else changes. Every message rcftool prints goes through it,
// so a name or a field can never move the cursor, retitle the window or ring.
QString printableText(const QString& text);

}  // namespace gw
