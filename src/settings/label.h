// The text of a control.
#pragma once

#include "core/texts.h"

// A row that was never translated is shown in Simplified Chinese, rather than not at all.
inline QString label(Text row)
{
    return text(row).isEmpty() ? text(row, Language::SimplifiedChinese) : text(row);
}
