// The yes/no box: exec() gives 1 for YES. Screens use it through ask().
#pragma once

#include "uikit/boxes/framedbox.h"

class ChooseBox : public FramedBox {
    Q_OBJECT

public:
    explicit ChooseBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

extern ChooseBox* gpChooseBox;
