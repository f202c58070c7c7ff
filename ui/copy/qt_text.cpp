/*
 * Answers catalogue lookups with views into UTF-16 text converted at compile time. The catalogue
 * is flattened into one array of texts, that array becomes a Utf16Table, and a lookup turns key
 * and language into a row and a column and these into one index of the table. The trView overloads
 * differ only in the code unit type they hand to lookUp, and the trText overloads wrap the same
 * view in a QString. Language names go through a smaller table of their own.
 */
#include "copy/qt_text.h"

#include "copy/catalogue.h"
#include "copy/key_index.h"
#include "copy/languages.h"
#include "copy/utf16_table.h"

#include <array>

namespace travaline::copy {

namespace {

constexpr std::size_t kTextCount = catalogue.size() * kLanguageCount;

// Row-major, so text (row, column) sits at row * kLanguageCount + column.
constexpr std::array<std::string_view, kTextCount> catalogueTexts() {
    std::array<std::string_view, kTextCount> texts{};
    for (std::size_t row = 0; row < catalogue.size(); ++row) {
        for (std::size_t column = 0; column < kLanguageCount; ++column) {
            texts[row * kLanguageCount + column] = catalogue[row].texts[column];
        }
    }
    return texts;
}

constexpr std::array<std::string_view, kLanguageCount> nativeNames() {
    std::array<std::string_view, kLanguageCount> names{};
    for (std::size_t column = 0; column < kLanguageCount; ++column) {
        names[column] = languages[column].nativeName;
    }
    return names;
}

constexpr auto kCatalogueTexts = catalogueTexts();
// The buffer size is a template argument, so the texts are decoded twice: once to measure them and
// once to fill the table.
constexpr auto kCatalogueUtf16 =
    makeUtf16Table<utf16Length(kCatalogueTexts), kTextCount>(kCatalogueTexts);

constexpr auto kNativeNames = nativeNames();
constexpr auto kNativeNamesUtf16 =
    makeUtf16Table<utf16Length(kNativeNames), kLanguageCount>(kNativeNames);

QStringView toQStringView(std::u16string_view text) noexcept {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

QString staticQString(QStringView text) {
    // The text lives in static storage for the life of the process, so Qt may borrow it.
    return QString::fromRawData(text.data(), text.size());
}

template <typename Char>
QStringView lookUp(std::basic_string_view<Char> key,
                   std::basic_string_view<Char> language) noexcept {
    // Both functions fall back to an existing row or column, so the index stays inside the table.
    // With four languages, row 2 and column 3 give text 11.
    return toQStringView(kCatalogueUtf16[rowOf(key) * kLanguageCount + columnOf(language)]);
}

std::u16string_view codeUnits(QStringView text) noexcept {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

} // namespace

QStringView trView(QStringView key, QStringView language) noexcept {
    return lookUp(codeUnits(key), codeUnits(language));
}

QStringView trView(std::string_view key, std::string_view language) noexcept {
    return lookUp(key, language);
}

QString trText(QStringView key, QStringView language) {
    return staticQString(trView(key, language));
}

QString trText(std::string_view key, std::string_view language) {
    return staticQString(trView(key, language));
}

QString languageName(std::size_t column) {
    // The column is checked here because the table's operator[] does no bounds check.
    return staticQString(
        toQStringView(kNativeNamesUtf16[column < kLanguageCount ? column : kEnglishColumn]));
}

} // namespace travaline::copy
