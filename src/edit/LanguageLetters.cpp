#include "edit/LanguageLetters.h"

#include <algorithm>

#include <QRegularExpression>

#include <unicode/uchar.h>
#include <unicode/ulocdata.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace gw {

namespace {

// The one upper-case character of `c` under the language's rules, or 0 when
// it has none of its own or becomes more than one character (ß -> SS).
char32_t upperOf(char32_t c, const QByteArray& locale) {
    UChar in[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(in, length, UChar32(c));
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = u_strToUpper(out, 8, in, length, locale.constData(), &status);
    if (U_FAILURE(status) || n < 1) return 0;
    UChar32 upper = 0;
    int32_t i = 0;
    U16_NEXT(out, i, n, upper);
    return i == n && char32_t(upper) != c ? char32_t(upper) : 0;
}

}  // namespace

bool languageLetters(const QString& language, LanguageLetters& letters, QString& error) {
    // A locale name: letters, digits and '_' or '-', at most a few parts.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]{2,8}([_-][A-Za-z0-9]{1,8}){0,3}$"));
    if (!name.match(language).hasMatch()) {
        error = QStringLiteral("\"%1\" is not a language name such as pl, cs or tr.").arg(language);
        return false;
    }
    const QByteArray locale = language.toLatin1().replace('-', '_');
    UErrorCode status = U_ZERO_ERROR;
    ULocaleData* data = ulocdata_open(locale.constData(), &status);
    // ICU falls back to its default locale for a name it does not know: then
    // the letters would be another language's.
    const bool fellBack = status == U_USING_DEFAULT_WARNING;
    USet* set = U_SUCCESS(status) ? ulocdata_getExemplarSet(data, nullptr, 0, ULOCDATA_ES_STANDARD, &status) : nullptr;
    LanguageLetters read;
    read.language = QString::fromLatin1(locale);
    if (set && U_SUCCESS(status) && !fellBack) {
        std::vector<char32_t> small;
        const int32_t items = uset_getItemCount(set);
        for (int32_t i = 0; i < items; ++i) {
            UChar32 start = 0, end = 0;
            UChar string[16];
            UErrorCode itemStatus = U_ZERO_ERROR;
            const int32_t length = uset_getItem(set, i, &start, &end, string, 16, &itemStatus);
            if (length != 0 || U_FAILURE(itemStatus)) continue;  // a sequence of letters
            for (UChar32 c = start; c <= end && small.size() < 1000; ++c)
                if (u_isalpha(c)) small.push_back(char32_t(c));
        }
        for (char32_t c : small)
            if (std::find(read.letters.begin(), read.letters.end(), c) == read.letters.end()) read.letters.push_back(c);
        for (char32_t c : small)
            if (const char32_t upper = upperOf(c, locale);
                upper && std::find(read.letters.begin(), read.letters.end(), upper) == read.letters.end())
                read.letters.push_back(upper);
    }
    if (set) uset_close(set);
    if (data) ulocdata_close(data);
    if (read.letters.empty()) {
        error = QStringLiteral("ICU's locale data has no letters for the language \"%1\".").arg(language);
        return false;
    }
    letters = read;
    return true;
}

}  // namespace gw
