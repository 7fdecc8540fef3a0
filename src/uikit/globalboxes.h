// The owner of the boxes and keypads that all screens share, and the short ways to talk to the operator.
#pragma once

#include "core/monitorstate.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>

class ChooseBox;
class NumberInput;
class NumCharInput;
class PasswordBox;
class WarnBox;

// Shows a message and waits for Confirm. Timers keep running meanwhile, and may call any of these again.
void warn(const QString& message);
// Asks a question and waits. True for YES.
[[nodiscard]] bool ask(const QString& question);

// Shows a message without waiting. It stays until it is confirmed, replaced or withdrawn.
void showNotice(const QString& message);
// Takes that message away if it is still shown. One that it interrupted, and that is still waited for, comes back.
void withdrawNotice(const QString& message);

class GlobalBoxes : public QObject {
    Q_OBJECT

public:
    // Creates gpWarnBox, which needs only the screen size and the text table.
    GlobalBoxes();
    ~GlobalBoxes() override;

    // Once the language is known: captions the message box, and creates gpChooseBox, the keypads and gpPasswordBox,
    // which writes to `access`. From here on a keypad that dies with its host is replaced at once.
    void createRest(AccessLevel& access);

    // The boxes stay windows of their own, so that they can lie over any screen or dialog.
    void attachTo(QWidget* mainWindow);

    // A picture of the main window with the boxes that lie over it.
    static QPixmap grabWithBoxes(QWidget* mainWindow);

private:
    void createDigitPad();
    void createCharacterPad();

    QPointer<WarnBox> m_warnBox;
    QPointer<ChooseBox> m_chooseBox;
};
