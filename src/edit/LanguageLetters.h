#pragma once

#include <vector>

#include <QString>

namespace gw {

// The letters a language is written with, both cases, from the exemplar
// characters of ICU's locale data (no alphabet is written by hand here): the
// standard set's single letters, then each one's capital as the language
// itself upper-cases it (Turkish i -> İ). Letters that are sequences ("ch" in
// Czech) are left out: a glyph slot draws one character. In the set's order,
// small letters first, each once.
struct LanguageLetters {
    QString language;  // the locale as ICU names it ("pl", "pt_BR")
    std::vector<char32_t> letters;
};

// False with a sentence for a name that is no locale ICU has letters for.
bool languageLetters(const QString& language, LanguageLetters& letters, QString& error);

}  // namespace gw
