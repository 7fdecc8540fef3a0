// Style sheets for text fields and scroll areas.
#pragma once

#include <QString>

class QLineEdit;

class C_Type_COM {
public:
    // The border of a field while it has the focus.
    enum class C_Color { Slate = 0, Green = 1, Blue = 2, Red = 3 };

    static void setTxtQss(QLineEdit* edit, C_Color focusColour);
    static void setTxtQss(QLineEdit* edit, const QString& normalColour, const QString& focusColour);

    // For a scroll area and its scroll bar.
    static QString getSlider();
};
