// The message box. Showing it wakes the screen. Screens use it through warn() and showNotice().
#pragma once

#include "uikit/boxes/framedbox.h"

class WarnBox : public FramedBox {
    Q_OBJECT

public:
    explicit WarnBox(QWidget* parent = nullptr);

    // The button reads "Confirm", in English, until it is given another caption.
    void setButtonText(const QString& caption);

    // For a caller that goes on working without returning to the event loop: returns once the box is on the screen.
    void showAndPaint();

    int exec() override;
    // Hides the box if it shows this message; but goes back to the message that a caller still waits on.
    void withdraw(const QString& message);

signals:
    // The box has switched the screen on, so the screen-off time starts again.
    void screenWoken();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ColorButton* m_button;
    QString m_awaitedMessage;
};

extern WarnBox* gpWarnBox;
