#include "page_text.h"

#include <gtest/gtest.h>

using agentsim::PageLanguage;

namespace {

// The page answers in the browser's most wanted language of the four, as its Accept-Language
// header weighs them.
TEST(PageLanguage, IsTheBrowsersMostWantedOfTheFour) {
    const std::pair<const char*, PageLanguage> cases[] = {
        {"", PageLanguage::English},
        {"fa-IR,fa;q=0.9,en-US;q=0.8,en;q=0.7", PageLanguage::Persian},
        {"de-DE,de;q=0.9,ar;q=0.5,en;q=0.3", PageLanguage::Arabic},
        {"en;q=0.4, ZH-cn;q=0.8", PageLanguage::Chinese},
        {"zh-Hant-TW", PageLanguage::Chinese},
        {"ar;q=0.5,fa;q=0.5", PageLanguage::Arabic},  // equal weights: the one listed first
        {"fa;q=0,ar;q=0.1", PageLanguage::Arabic},    // q=0: not wanted at all
        {"fa;q=oops,ar;q=0.2", PageLanguage::Arabic}, // an unreadable weight counts as none
        {"fa;q=2,en;q=0.2", PageLanguage::English},   // out of range, likewise
        {"de,fr;q=0.8,*;q=0.5", PageLanguage::English},
        {"farsi,arab", PageLanguage::English}, // a tag is matched whole, not by prefix
        {",;,fa-;q=0.7", PageLanguage::Persian},
    };
    for (const auto& [header, expected] : cases)
        EXPECT_EQ(agentsim::negotiatePageLanguage(header), expected) << header;
}

TEST(PageLanguage, PersianAndArabicAreRightToLeft) {
    EXPECT_TRUE(agentsim::isRightToLeft(PageLanguage::Persian));
    EXPECT_TRUE(agentsim::isRightToLeft(PageLanguage::Arabic));
    EXPECT_FALSE(agentsim::isRightToLeft(PageLanguage::English));
    EXPECT_FALSE(agentsim::isRightToLeft(PageLanguage::Chinese));
}

// Every text of the page is there in every language.
TEST(PageLanguage, EveryTextHasAllFourLanguages) {
    for (int text = 0; text <= static_cast<int>(agentsim::PageText::NotFoundText); ++text) {
        for (const PageLanguage language : {PageLanguage::English, PageLanguage::Chinese,
                                            PageLanguage::Persian, PageLanguage::Arabic}) {
            EXPECT_FALSE(
                agentsim::pageText(static_cast<agentsim::PageText>(text), language).isEmpty())
                << text << " in " << agentsim::languageTag(language);
        }
    }
}

} // namespace
