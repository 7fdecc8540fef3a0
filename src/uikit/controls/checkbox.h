// The check box of the screens, with a value of 0 or 1 as the parameters hold it.
#pragma once

#include <QCheckBox>

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    CheckBox(QWidget* parent, const QString& text);

    int value() const;
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
};
