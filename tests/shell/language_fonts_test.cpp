// The application font per language: the Simplified Chinese face only behind Chinese.
#include "shell/language_fonts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace travaline {
namespace {

TEST(LanguageFonts, TheChineseFaceStandsBehindChineseOnly) {
    QFont system(QStringLiteral("DejaVu Sans"));
    system.setPixelSize(14);
    // install-deps brings a Simplified Chinese face, so there is one to name here.
    const QString chinese = simplifiedChineseFamily();
    ASSERT_FALSE(chinese.isEmpty());

    const QFont forChinese = applicationFontFor(system, "zh");
    EXPECT_EQ(forChinese.families(), (QStringList{system.family(), chinese}));
    EXPECT_EQ(forChinese.pixelSize(), 14);
    for (const char* language : {"en", "fa", "ar", ""}) {
        const QFont font = applicationFontFor(system, language);
        EXPECT_EQ(font.families(), QStringList{system.family()}) << language;
        EXPECT_EQ(font.pixelSize(), 14) << language;
    }
}

} // namespace
} // namespace travaline
