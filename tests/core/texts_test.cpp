/*
 * Walks the whole text table and compares the placeholders of each row between the languages, so
 * that one set of arguments fits them all. It also checks that both font names resolve to the same
 * installed font.
 */
#include "core/fonts.h"
#include "core/texts.h"
#include "support/printers.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace {

std::set<QString> placeholdersOf(const QString& entry)
{
    // A set ignores order and repetition, so a translation may move or repeat its arguments: "%2
    // of %1" and "%1: %2" agree.
    std::set<QString> found;
    for (auto matches = QRegularExpression("%\\d").globalMatch(entry); matches.hasNext();)
        found.insert(matches.next().captured());
    return found;
}

} // namespace

TEST(Texts, EveryLanguageOfARowHasTheSamePlaceholders)
{
    constexpr int firstOwnRow = 1100;
    int filled = 0;
    for (int number = 0; number < textRowCount; ++number) {
        const Text row = static_cast<Text>(number);
        const QString& simplified = text(row, Language::SimplifiedChinese);
        // Counts the rows below 1100 that have a simplified Chinese text.
        filled += number < firstOwnRow && !simplified.isEmpty();
        for (const Language language : {Language::English, Language::TraditionalChinese})
            EXPECT_EQ(placeholdersOf(text(row, language)), placeholdersOf(simplified)) << "row " << number;
    }
    EXPECT_EQ(filled, 572);
}

TEST(Texts, BothFontNamesGiveTheChineseFont)
{
    for (const char* family : {screenFontFamily, editorFontFamily})
        EXPECT_EQ(QFontInfo(QFont(family)).family(), "WenQuanYi Micro Hei");
}
