#include "settings/touchcombo.h"

#include "settings/pages/pagelayout.h"

ComboBox* createTouchCombo(const QStringList& items, const QFont& font, QWidget* parent)
{
    auto* combo = new ComboBox(parent);
    combo->setFont(font);
    combo->setItemHeight(downSettingsScreen(50, 30));
    combo->addItems(items);
    return combo;
}

void takeChoice(const ComboBox& combo, int& value)
{
    if (combo.currentIndex() >= 0)
        value = combo.currentIndex();
}
