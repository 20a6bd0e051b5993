#pragma once

#include <string>

#include <QString>

namespace gw {

// A text of the font (one character per byte) as a terminal may show it: a
// byte that cannot be printed (control bytes, DEL, 0x80 to 0x9F) becomes an
// escape such as \x1b, a backslash becomes \\, and a NUL byte is shown as
// \x00 instead of ending the text. Printable Latin-1 stays as it is.
QString printableText(const std::string& bytes);

}  // namespace gw
