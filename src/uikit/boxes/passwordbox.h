// The login box. A password sets the access level and closes it; a wrong one ends any login and leaves it open.
#pragma once

#include "core/monitorstate.h"
#include "uikit/boxes/framedbox.h"
#include "uikit/pads/keypad.h"

class Edit;

// The digit pad stands below the buttons, which it would cover below the field; the box grows to hold it.
class PasswordBox : public FramedBox, public KeypadRoom {
    Q_OBJECT

public:
    // The digit pad must exist.
    explicit PasswordBox(AccessLevel& access, QWidget* parent = nullptr);
    ~PasswordBox() override;

    Edit* field() const { return m_field; }
    QPoint roomFor(const QSize& pad) override;

public slots:
    void accept() override;
    void SlotTextChanged(const QString& text);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AccessLevel& m_access;
    Edit* m_field;
    int m_builtHeight;
};

extern PasswordBox* gpPasswordBox;
