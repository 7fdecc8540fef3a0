// The text of a control.
#pragma once

#include "core/texts.h"

// For a row that was never translated, another of the same meaning stands in; or else its Simplified Chinese text.
inline QString label(Text row)
{
    if (!text(row).isEmpty())
        return text(row);
    switch (row) {
    case Text::EnableStatistics: return text(Text::Statistics);
    case Text::ParameterGroupPrefix: return text(Text::ParameterGroup);
    default: return text(row, Language::SimplifiedChinese);
    }
}
