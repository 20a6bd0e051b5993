#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringList>

namespace gw {

// The single-byte code pages a render map can read the records' character
// codes in, by the names Qt's decoder knows them by. The one list of them.
const QStringList& offeredCodePages();

// A single-byte code page as a table of its 256 codes. A code stands for no
// character (0 in the table) when it is a control code (0 to 31, 127), when the
// code page leaves it undefined, or when the decoder gives a C1 control
// character (U+0080 to U+009F), which is how it passes on some undefined codes.
class CodePage {
public:
    // An offered code page by name, in any letter case; nullopt for a name not
    // offered or one this system's decoder does not know.
    static std::optional<CodePage> named(const QString& name);

    // The code page a map without one of its own shows codes in: windows-1252,
    // which agrees with Latin-1 on every printable Latin-1 code.
    static const CodePage& fallback();

    const QString& name() const { return name_; }
    // The character of a code 0..255; 0 for none and for codes outside 0..255.
    char32_t character(int code) const {
        return (code >= 0 && code <= 255) ? table_[size_t(code)] : U'\0';
    }
    // The same as text: one character, or empty for none.
    QString text(int code) const {
        const char32_t c = character(code);
        return c ? QString::fromUcs4(&c, 1) : QString();
    }
    // The lowest code that stands for `c`, or nullopt.
    std::optional<int> codeOf(char32_t c) const;

private:
    QString name_;
    std::array<char32_t, 256> table_{};
};

}  // namespace gw
