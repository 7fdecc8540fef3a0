// The combo box of the screens. It never takes the focus from an edit.
#pragma once

#include <QComboBox>

class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent);

    // The height of the rows in the list. Replaces the style sheet.
    void setItemHeight(int pixels);

    void showPopup() override;

signals:
    // At every press, before the list opens.
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
