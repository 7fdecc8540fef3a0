// The combo boxes of the settings screens.
#pragma once

#include "uikit/controls/combobox.h"

// The rows of its list are as high as a row of controls.
ComboBox* createTouchCombo(const QStringList& items, const QFont& font, QWidget* parent);

// A value that the combo has no item for stays as it is, until an item is picked.
void takeChoice(const ComboBox& combo, int& value);
