#include "uikit/boxes/passwordbox.h"

#include "core/credentials.h"
#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"
#include "core/wizardpara.h"
#include "platform/clock.h"
#include "uikit/controls/edit.h"
#include "uikit/pads/numberinput.h"

PasswordBox* gpPasswordBox = nullptr;

namespace {

AccessLevel levelOf(const QString& password)
{
    QString serviceCode = serviceAccessCode();
    if (gpWPara->isOn(Word::PasswordProtection))
        serviceCode += platform::now().toString(u"MMddhh");
    if (password == serviceCode)
        return AccessLevel::Advanced;
    return gpWPara->MatchOperatorPassword(password) ? AccessLevel::Primary : AccessLevel::LoggedOut;
}

int answersTop()
{
    return byScreen(220, 125);
}

int answersBottom()
{
    return answersTop() + byScreen(100, 60);
}

} // namespace

PasswordBox::PasswordBox(AccessLevel& access, QWidget* parent) : FramedBox(parent), m_access(access)
{
    if (isSmallScreen())
        resize(width(), 240);
    m_builtHeight = height();
    setText(::text(Text::Password));
    addAnswerButtons(::text(Text::Confirm), ::text(Text::Cancel), answersTop());

    m_field = new Edit(Edit::DigitPad, this);
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setGeometry(byScreen(QRect(245, 70, 350, 50), QRect(140, 40, 160, 40)));
    m_field->setFont(screenFont(byScreen(27, 14)));
    connect(m_field, &Edit::textChanged, this, &PasswordBox::SlotTextChanged);
    connect(gpNumPad, &NumberInput::chkpassword, this, &PasswordBox::accept);
}

// The digit pad may die with this box, and its replacement must not be connected to what is left of it.
PasswordBox::~PasswordBox()
{
    if (gpPasswordBox == this)
        gpPasswordBox = nullptr;
}

QPoint PasswordBox::roomFor(const QSize& pad)
{
    const int margin = byScreen(15, 10);
    const int needed = answersBottom() + pad.height() + 2 * margin;
    if (height() < needed) {
        resize(width(), needed);
        centre();
    }
    return {(width() - pad.width()) / 2, answersBottom() + margin};
}

void PasswordBox::accept()
{
    m_access = levelOf(m_field->text());
    m_field->setText({});
    if (m_access == AccessLevel::LoggedOut)
        m_field->setPlaceholderText(::text(Text::PasswordWrong));
    else
        FramedBox::accept();
}

void PasswordBox::SlotTextChanged(const QString& text)
{
    m_field->setPlaceholderText(text.isEmpty() ? ::text(Text::PasswordPrompt) : QString());
}

void PasswordBox::mouseReleaseEvent(QMouseEvent*)
{
    gpNumPad->HideUpdate();
}

void PasswordBox::paintEvent(QPaintEvent*)
{
    const QRect field = m_field->geometry();
    const int left = byScreen(145, 90);
    paintBox({left, field.y(), field.x() - left - 5, field.height()}, Qt::AlignLeft | Qt::AlignVCenter, Qt::yellow);
}

void PasswordBox::showEvent(QShowEvent* event)
{
    if (height() != m_builtHeight) {
        resize(width(), m_builtHeight);
        centre();
    }
    m_field->setText({});
    SlotTextChanged({});
    FramedBox::showEvent(event);
}

void PasswordBox::hideEvent(QHideEvent* event)
{
    Edit::releaseCurrent();
    hideKeypads();
    FramedBox::hideEvent(event);
}
