// The box in which the operator sets the clock: exec() gives 1 for Confirm.
#pragma once

#include "uikit/boxes/choosebox.h"

class EditDateTime;

class ModifyTimeWidget : public ChooseBox {
    Q_OBJECT

public:
    explicit ModifyTimeWidget(QWidget* parent = nullptr);

    EditDateTime* editor() const { return m_editor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EditDateTime* m_editor;
};
