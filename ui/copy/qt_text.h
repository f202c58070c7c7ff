#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <string_view>

namespace travaline::copy {

// The lookups for views: the same texts and fallbacks as tr(), taken from a UTF-16 copy of the
// catalogue made at compile time, so each result points into static storage (the QString through
// QString::fromRawData) and no call allocates.
QStringView trView(QStringView key, QStringView language) noexcept;
QStringView trView(std::string_view key, std::string_view language) noexcept;
QString trText(QStringView key, QStringView language);
QString trText(std::string_view key, std::string_view language);

// The native name of the language in `column` (see `languages`); English for a column past the
// last, like every other fallback here.
QString languageName(std::size_t column);

} // namespace travaline::copy
