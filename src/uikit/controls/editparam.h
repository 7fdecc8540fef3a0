// The value field of an EditBox. The digit pad changes the box's value through it, not its text.
#pragma once

#include "uikit/controls/edit.h"

class EditBox;
class QLabel;

class EditParam : public Edit {
    Q_OBJECT

public:
    EditParam(Flags flags, const QString& unit, EditBox* owner);

    void typeCharacter(QChar character, bool replace) override;
    bool eraseCharacter() override;

public slots:
    void ChangeLabelP(const QString& text);

signals:
    void focusOut();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addUnitLabel(const QString& unit);
    void enter(int typed);

    EditBox* m_owner;
    int m_typed = 0;             // What the next digit extends.
    int m_valueBeforeTyping = 0; // What a backspace that empties the field gives back.
    QLabel* m_unitLabel = nullptr;
};
