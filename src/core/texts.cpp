/*
 * Unpacks the rows of texts.def into one flat array of QString, from which text() returns
 * references. fillTextTable has to run first, as the entries are empty until then.
 */
#include "core/texts.h"

std::array<QString, textRowCount * languageCount> gaLanStr;
Language gLan = Language::SimplifiedChinese;

namespace {

struct TextRow {
    Text row;
    const char* columns[languageCount];
};

constexpr TextRow textRows[] = {
#define TEXT_ROW(row, name, simplified, english, traditional) {Text::name, {simplified, english, traditional}},
#include "core/texts.def"
#undef TEXT_ROW
};

QString& entry(Text row, int column)
{
    // Row 5 in English is entry 5 * 3 + 1 = 16.
    return gaLanStr[static_cast<int>(row) * languageCount + column];
}

} // namespace

void fillTextTable()
{
    for (const TextRow& row : textRows) {
        for (int column = 0; column < languageCount; ++column)
            entry(row.row, column) = QString::fromUtf8(row.columns[column]);
    }
}

const QString& text(Text row)
{
    // Reads gLan at each call, so a language switch needs no refill.
    return text(row, gLan);
}

const QString& text(Text row, Language language)
{
    return entry(row, static_cast<int>(language));
}
