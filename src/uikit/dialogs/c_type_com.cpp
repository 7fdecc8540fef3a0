/*
 * Builds style sheets as text: setTxtQss puts one for the border straight on a line edit, while
 * getSlider returns one for the caller to apply.
 */
#include "uikit/dialogs/c_type_com.h"

#include <QLineEdit>

#include <iterator>

void C_Type_COM::setTxtQss(QLineEdit* edit, C_Color focusColour)
{
    constexpr const char* colours[] = {"#34495E", "#1ABC9C", "#3498DB", "#E74C3C"};
    // The colours stand in the order of C_Color. A value outside the enumeration leaves the
    // field's sheet as it is, and a negative one turns into a huge index that fails the same test.
    if (const auto index = static_cast<std::size_t>(focusColour); index < std::size(colours))
        setTxtQss(edit, "#DCE4EC", colours[index]);
}

void C_Type_COM::setTxtQss(QLineEdit* edit, const QString& normalColour, const QString& focusColour)
{
    // This replaces the field's whole sheet. Both borders are 2 pixels wide, so the text does not
    // shift with the focus.
    edit->setStyleSheet(QStringLiteral("QLineEdit{border-style:none;padding:1px;border-radius:5px;border:2px solid %1;}"
                                       "QLineEdit:focus{border:2px solid %2;}")
                            .arg(normalColour, focusColour));
}

QString C_Type_COM::getSlider()
{
    // The height of 0 for add-line and sub-line takes the arrow buttons away.
    return "QWidget{background-color:rgb(110,110,110);border:0px;}"
           "QScrollBar:vertical{background:#FFFFFF;padding-top:0px;padding-bottom:0px;padding-left:0px;"
           "padding-right:0px;solid #d7d7d7;border-radius:7px;}"
           "QScrollBar::handle:vertical{background:#B7B7B7;border-radius:7px;min-height:80px}"
           "QScrollBar::handle:vertical:hover{background:#949494;}"
           "QScrollBar::add-line:vertical {height:0px;subcontrol-position:bottom;subcontrol-origin:margin;}"
           "QScrollBar::sub-line:vertical {height:0px;subcontrol-position:top;subcontrol-origin:margin;}"
           "QScrollBar::sub-line:vertical:pressed {background-color:#FFC107;}";
}
