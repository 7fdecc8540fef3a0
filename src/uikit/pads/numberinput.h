// The digit pad.
#pragma once

#include "uikit/pads/keypad.h"

class NumberInput : public Keypad {
    Q_OBJECT

public:
    explicit NumberInput(QWidget* parent = nullptr);
    ~NumberInput() override;

public slots:
    void setContent(int id) override;
    void eraseContent() override;
    void eraseAll();
    // Hides the pad and commits the current edit; while the login box is open, submits the password instead.
    void HideUpdate() override;

signals:
    void chkpassword();

private:
    bool m_firstKey = true; // The next digit replaces the field's content.
};

extern NumberInput* gpNumPad;
