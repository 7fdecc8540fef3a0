// An operator who answers the modal boxes as they come up, and remembers what they said.
//
//     user.willAnswer({Answer::Yes, Answer::No});
//     finger::tapButton(&screen, Text::Restore);
//     EXPECT_EQ(user.questions, QStringList({text(Text::AskRestore), text(Text::AskRestart)}));
//
// Messages are confirmed. With nothing planned, a question gets NO, and the login box and other dialogs are cancelled.
// Notices, which nobody waits on, are recorded and left standing. The wait dialog is left alone.
#pragma once

#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>

class QDialog;

enum class Answer { No, Yes };

class BoxOperator : public QObject {
public:
    BoxOperator();

    void willAnswer(std::initializer_list<Answer> answers);
    // Typed into the next login box, which is cancelled if it refuses.
    void willLogIn(const QString& password);

    // Runs inside the next modal dialog of this class, in place of the usual answer, and must close it.
    template <typename Dialog>
    void willHandle(std::function<void(Dialog&)> action)
    {
        m_handlers.push_back({[](QDialog& dialog) { return dynamic_cast<Dialog*>(&dialog) != nullptr; },
                              [action](QDialog& dialog) { action(dynamic_cast<Dialog&>(dialog)); }});
    }

    QStringList messages;
    QStringList notices; // Each time the message box comes up for one.
    QStringList questions;
    int loginsAsked = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Handler {
        std::function<bool(QDialog&)> wants;
        std::function<void(QDialog&)> run;
    };

    void record(QDialog& dialog);
    void respondSoon(QDialog* dialog);
    void respond(QDialog& dialog);
    void answerQuestion(QDialog& box);
    void logIn();

    std::deque<Answer> m_answers;
    std::deque<QString> m_passwords;
    std::deque<Handler> m_handlers;
};
