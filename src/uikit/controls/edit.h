// The line edit of the touch screen: a tap brings up a keypad, which writes into it.
#pragma once

#include <QLineEdit>

enum class EditStyle { Plain = 0, Bordered = 1 };

class Edit : public QLineEdit {
    Q_OBJECT

public:
    // The pad is shown inside the edit's parent, unless a flag names a widget further up.
    enum Flag { DigitPad = 1, CharacterPad = 2, HostOneLevelUp = 8, HostTwoLevelsUp = 16 };
    Q_DECLARE_FLAGS(Flags, Flag)

    Edit(Flags flags, QWidget* parent, EditStyle style = EditStyle::Bordered);
    ~Edit() override;

    // The edit that the keypads write into, if any.
    static Edit* current();
    // Ends its editing, also where it has given the focus away, and hides both pads.
    static void releaseCurrent();

    // Every number entered from here on is clamped. A bound of -1 means that there is no range.
    void setRange(int min, int max);
    void setValue(int value);
    void setValue(double value);

    // Does what a tap does.
    void beginEditing();

    // What the keys of the pads do. Erasing tells whether the next digit starts a new content.
    virtual void typeCharacter(QChar character, bool replace);
    virtual bool eraseCharacter();

public slots:
    void SlotRange(const QString& text);

signals:
    void sig_Dot();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int noBound = -1;

    void becomeCurrent();
    void showPad();

    Flags m_flags;
    int m_min = noBound;
    int m_max = noBound;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Edit::Flags)
