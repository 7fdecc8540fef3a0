// Every text that the operator reads, in three languages. The rows are in texts.def.
#pragma once

#include <QString>

#include <array>

enum class Language { SimplifiedChinese = 0, English = 1, TraditionalChinese = 2 };
constexpr int languageCount = 3;

enum class Text {
#define TEXT_ROW(row, name, simplified, english, traditional) name = (row),
#include "core/texts.def"
#undef TEXT_ROW
};

// For runs of rows, such as the ordinals.
constexpr Text operator+(Text first, int index)
{
    return static_cast<Text>(static_cast<int>(first) + index);
}

constexpr int textRowCount = 2048;

// Row r in language l is entry r * languageCount + l. Read-only once filled.
extern std::array<QString, textRowCount * languageCount> gaLanStr;
extern Language gLan;

void fillTextTable();

// Inside a class that has a text() of its own, such as a button, write ::text(...).
const QString& text(Text row);
const QString& text(Text row, Language language);
