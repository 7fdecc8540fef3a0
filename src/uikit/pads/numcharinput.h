// The character pad: digits above three rows that show small letters, capitals or symbols.
#pragma once

#include "uikit/pads/keypad.h"

class NumCharInput : public Keypad {
    Q_OBJECT

public:
    explicit NumCharInput(QWidget* parent = nullptr);
    ~NumCharInput() override;

public slots:
    void setContent(int id) override;
    void eraseContent() override;
    // Only hides the pad: the edit stays current.
    void HideUpdate() override;
    void SlotChgChar_Punc();
    void SlotCap();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Page { LowerCase, UpperCase, Symbols };

    void showPage(Page page);

    Page m_page = Page::LowerCase;
    ColorButton* m_symbolToggle;
    ColorButton* m_caseToggle;
};

extern NumCharInput* gpNumCharPad;
