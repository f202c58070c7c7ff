/*
 * Builds the application font's list of families: the system's face first, with a Chinese face
 * behind it when the language is "zh".
 */
#include "shell/language_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace travaline {

QString simplifiedChineseFamily() {
    // Searched once per process, an empty result included, so a font installed later is found only
    // after a restart.
    static const QString family = [] {
        for (const QString& candidate :
             {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Noto Sans CJK SC")}) {
            if (QFontDatabase::hasFamily(candidate))
                return candidate;
        }
        return QString();
    }();
    return family;
}

QFont applicationFontFor(const QFont& systemFont, std::string_view language) {
    QFont font = systemFont;
    const QString chinese = language == "zh" ? simplifiedChineseFamily() : QString();
    font.setFamilies(chinese.isEmpty() ? QStringList{systemFont.family()}
                                       : QStringList{systemFont.family(), chinese});
    return font;
}

} // namespace travaline
