// The box that asks with how many points the touch screen is to be calibrated.
#pragma once

#include "uikit/boxes/choosebox.h"

class ComboBox;

class ChooseCaliNumWidget : public ChooseBox {
    Q_OBJECT

public:
    explicit ChooseCaliNumWidget(QWidget* parent = nullptr);

    ComboBox* combo() const { return m_combo; }
    // 4, 9 or 25.
    int pointCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ComboBox* m_combo;
};
