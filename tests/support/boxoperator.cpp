/*
 * Plays the user who answers dialogs while the tested code waits in them. An event filter on the
 * application sees a dialog being shown, notes its text and, if somebody waits on it, plans a
 * response for the next turn of the event loop. That response uses a planned handler, answer or
 * password if there is one, and otherwise a default that closes the dialog.
 */
#include "support/boxoperator.h"

#include "support/finger.h"
#include "uikit/boxes/choosebox.h"
#include "uikit/boxes/passwordbox.h"
#include "uikit/boxes/warnbox.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/edit.h"
#include "uikit/dialogs/ccomp_diawait.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// A framed box knows itself whether it is awaited. Other dialogs count if they are modal, except
// the wait dialog, which the program closes itself.
bool isWaitedOn(QDialog& dialog)
{
    if (const auto* box = qobject_cast<FramedBox*>(&dialog))
        return box->isAwaited();
    return dialog.isModal() && !qobject_cast<CComp_DiaWait*>(&dialog);
}

// The button that accepts is a box's first, and the one that rejects its second.
void tapAnswer(QDialog& box, Answer answer)
{
    // value() gives null if the button is missing, which tap() reports as a failure.
    finger::tap(
        box.findChildren<ColorButton*>(QString(), Qt::FindDirectChildrenOnly).value(answer == Answer::Yes ? 0 : 1));
}

} // namespace

BoxOperator::BoxOperator()
{
    // Needs the application object to exist, and sees the events of all its widgets from here on.
    qApp->installEventFilter(this);
}

void BoxOperator::willAnswer(std::initializer_list<Answer> answers)
{
    m_answers.insert(m_answers.end(), answers);
}

void BoxOperator::willLogIn(const QString& password)
{
    m_passwords.push_back(password);
}

bool BoxOperator::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a window is restored,
    // and don't mean that a new box has come up.
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(watched)) {
        record(*dialog);
        if (isWaitedOn(*dialog))
            respondSoon(dialog);
    }
    // The dialog must still receive the event.
    return false;
}

void BoxOperator::record(QDialog& dialog)
{
    if (const auto* message = qobject_cast<WarnBox*>(&dialog))
        (message->isAwaited() ? messages : notices) << message->text();
    else if (const auto* question = qobject_cast<ChooseBox*>(&dialog))
        questions << question->text();
    else if (qobject_cast<PasswordBox*>(&dialog))
        ++loginsAsked;
}

void BoxOperator::respondSoon(QDialog* dialog)
{
    // The filter runs before the dialog has handled its show event, so the answer waits for the
    // event loop. The dialog may be gone by then, hence the QPointer.
    QTimer::singleShot(0, this, [this, dialog = QPointer(dialog)] {
        if (!dialog || !dialog->isVisible())
            return;
        // A notice that has come up over the dialog is in the way.
        QWidget* top = QApplication::activeModalWidget();
        if (auto* notice = qobject_cast<WarnBox*>(top); notice && !notice->isAwaited())
            tapAnswer(*notice, Answer::Yes);
        // While something else is on top, tries again in the next turn. This includes the turn
        // that has just closed a notice, because top was read before that.
        top == dialog ? respond(*dialog) : respondSoon(dialog);
    });
}

void BoxOperator::respond(QDialog& dialog)
{
    const auto handler =
        std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& each) { return each.wants(dialog); });
    if (handler != m_handlers.end()) {
        // Copied and removed before it runs, since the action may bring up further dialogs that
        // search or extend the same list.
        const auto run = handler->run;
        m_handlers.erase(handler);
        run(dialog);
    } else if (qobject_cast<WarnBox*>(&dialog)) {
        tapAnswer(dialog, Answer::Yes);
    } else if (qobject_cast<ChooseBox*>(&dialog)) {
        answerQuestion(dialog);
    } else if (qobject_cast<PasswordBox*>(&dialog)) {
        logIn();
    } else {
        dialog.reject();
    }
}

void BoxOperator::answerQuestion(QDialog& box)
{
    if (m_answers.empty())
        m_answers.push_back(Answer::No);
    const Answer answer = m_answers.front();
    // Removed before the tap, which may already lead to the next question: of Yes and No, the
    // first question takes Yes and the second finds No.
    m_answers.pop_front();
    tapAnswer(box, answer);
}

void BoxOperator::logIn()
{
    if (!m_passwords.empty()) {
        finger::type(gpPasswordBox->field(), m_passwords.front());
        m_passwords.pop_front();
    }
    // Still visible if no password was planned or the box refused it; an accepted one has closed
    // it.
    if (gpPasswordBox->isVisible())
        tapAnswer(*gpPasswordBox, Answer::No);
}
