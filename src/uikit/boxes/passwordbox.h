// The login box. A password sets the access level and closes it; a wrong one ends any login and leaves it open.
#pragma once

#include "core/monitorstate.h"
#include "uikit/boxes/framedbox.h"

class Edit;

class PasswordBox : public FramedBox {
    Q_OBJECT

public:
    // The digit pad must exist.
    explicit PasswordBox(AccessLevel& access, QWidget* parent = nullptr);
    ~PasswordBox() override;

    Edit* field() const { return m_field; }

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
};

extern PasswordBox* gpPasswordBox;
