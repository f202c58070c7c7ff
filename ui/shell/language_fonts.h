#pragma once

#include "travaline_app_export.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <string_view>

namespace travaline {

// Left to the font system, Chinese text falls back to whichever CJK face it finds first, which
// can be a Japanese one with other glyph forms; so a Simplified Chinese face is named outright.
// The first installed of the faces Windows and Linux ship, or empty when there is none.
TRAVALINE_APP_EXPORT QString simplifiedChineseFamily();

// The application font for a language: the system's font, with the Simplified Chinese face
// behind it for Chinese only. Named for every language, the face (several megabytes) was opened
// at start even with no Chinese on screen.
TRAVALINE_APP_EXPORT QFont applicationFontFor(const QFont& systemFont, std::string_view language);

} // namespace travaline
