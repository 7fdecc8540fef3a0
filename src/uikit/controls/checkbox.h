// The check box of the screens, with a value of 0 or 1 as the parameters hold it.
#pragma once

#include <QCheckBox>

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    CheckBox(QWidget* parent, const QString& text);

    int value() const;
    void setValue(int value);
    // The largest size, from that of its layout down to the small layout's, at which the caption fits a box of this
    // size; for boxes of one column that are to share one.
    int captionSizeFor(const QSize& box) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
