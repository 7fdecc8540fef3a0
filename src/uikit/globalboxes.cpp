/*
 * Keeps a message box, a question box, a password box and two keypads behind global pointers, and
 * lets free functions run them. warn() and ask() block in exec(); if the shared box is already
 * awaited, they run a second one from the stack, so that the first keeps its text and its caller.
 * GlobalBoxes must be constructed first, then createRest() called, and then attachTo(), which
 * dereferences the boxes and pads.
 */
#include "uikit/globalboxes.h"

#include "core/texts.h"
#include "uikit/boxes/choosebox.h"
#include "uikit/boxes/passwordbox.h"
#include "uikit/boxes/warnbox.h"
#include "uikit/pads/numberinput.h"
#include "uikit/pads/numcharinput.h"

namespace {

int run(FramedBox& box, const QString& text)
{
    box.setText(text);
    return box.exec();
}

} // namespace

void warn(const QString& message)
{
    if (!gpWarnBox->isAwaited()) {
        run(*gpWarnBox, message);
        return;
    }
    WarnBox second(gpWarnBox->parentWidget());
    second.setButtonText(text(Text::Confirm));
    // Whoever listens to the shared box for screenWoken hears it from the second one as well.
    QObject::connect(&second, &WarnBox::screenWoken, gpWarnBox, &WarnBox::screenWoken);
    run(second, message);
}

bool ask(const QString& question)
{
    if (!gpChooseBox->isAwaited())
        return run(*gpChooseBox, question) == QDialog::Accepted;
    ChooseBox second(gpChooseBox->parentWidget());
    return run(second, question) == QDialog::Accepted;
}

void showNotice(const QString& message)
{
    gpWarnBox->setText(message);
    gpWarnBox->show();
}

void withdrawNotice(const QString& message)
{
    gpWarnBox->withdraw(message);
}

GlobalBoxes::GlobalBoxes() : m_warnBox(new WarnBox)
{
    gpWarnBox = m_warnBox;
}

GlobalBoxes::~GlobalBoxes()
{
    delete gpPasswordBox;
    delete m_chooseBox;
    delete m_warnBox;
    gpChooseBox = nullptr;
    gpWarnBox = nullptr;

    // Disconnected before the delete, or the destroyed signal would have this object create a new
    // pad in the middle of the teardown.
    for (Keypad* pad : std::initializer_list<Keypad*>{gpNumPad, gpNumCharPad}) {
        if (pad)
            pad->disconnect(this);
        delete pad;
    }
}

void GlobalBoxes::createRest(AccessLevel& access)
{
    m_warnBox->setButtonText(text(Text::Confirm));
    gpChooseBox = m_chooseBox = new ChooseBox;
    createDigitPad();
    createCharacterPad();
    gpPasswordBox = new PasswordBox(access);
}

void GlobalBoxes::attachTo(QWidget* mainWindow)
{
    for (QWidget* box : std::initializer_list<QWidget*>{m_warnBox, m_chooseBox, gpPasswordBox}) {
        // A change of parent hides a widget, and a notice must outlast that.
        const bool shown = box->isVisible();
        box->setParent(mainWindow, box->windowFlags());
        box->setVisible(shown);
    }
    gpNumPad->setParent(mainWindow);
    gpNumCharPad->setParent(mainWindow);
    hideKeypads();
}

QPixmap GlobalBoxes::grabWithBoxes(QWidget* mainWindow)
{
    QPixmap picture = mainWindow->grab();
    // The boxes are windows of their own, so grab() leaves them out. A later one in this list is
    // painted over an earlier one.
    for (QWidget* box : std::initializer_list<QWidget*>{gpPasswordBox, gpChooseBox, gpWarnBox}) {
        if (box && box->isVisible())
            box->render(&picture, mainWindow->mapFromGlobal(box->pos()));
    }
    return picture;
}

void GlobalBoxes::createDigitPad()
{
    // The pad's destructor has cleared gpNumPad by the time QObject emits destroyed, so a call
    // from that signal makes a new pad.
    if (!gpNumPad)
        gpNumPad = new NumberInput;
    connect(gpNumPad, &QObject::destroyed, this, &GlobalBoxes::createDigitPad);
    if (gpPasswordBox)
        connect(gpNumPad, &NumberInput::chkpassword, gpPasswordBox, &PasswordBox::accept);
}

void GlobalBoxes::createCharacterPad()
{
    if (!gpNumCharPad)
        gpNumCharPad = new NumCharInput;
    connect(gpNumCharPad, &QObject::destroyed, this, &GlobalBoxes::createCharacterPad);
}
