#include "settings/wizardparawidget.h"

#include "cameras/discovery/losswatch.h"
#include "core/monitorstate.h"
#include "core/operationlog.h"
#include "netsettings/networksettingdialog.h"
#include "platform/files.h"
#include "settings/commit/settingscommit.h"
#include "settings/io/iowidget.h"
#include "settings/maintenance/groupactions.h"
#include "settings/maintenance/systemactions.h"
#include "settings/maintenance/usbactions.h"
#include "settings/pages/livecamerasettings.h"
#include "settings/pages/pagepainter.h"
#include "settings/pages/recordpage.h"
#include "settings/pages/settingspages.h"
#include "settings/settingshost.h"
#include "uikit/controls/checkbox.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/edit.h"
#include "uikit/controls/editbox.h"
#include "uikit/globalboxes.h"
#include "uikit/longpress.h"
#include "uikit/pads/numberinput.h"
#include "uikit/pads/numcharinput.h"

#include <QPainter>
#include <QShowEvent>

namespace {

constexpr int longestPassword = 32;

QString readSerialText()
{
    return QString::fromLocal8Bit(platform::readFile("serialNB.txt").value_or(QByteArray()))
        .simplified()
        .section(' ', 0, 0);
}

} // namespace

struct WizardParaWidget::Parts {
    Parts(SettingsHost& host, QWidget* screen)
        : pages(screen), cameras(host, pages), groups(host, pages), usb(host, pages), system(host, pages)
    {
    }

    SettingsPages pages;
    LiveCameraSettings cameras;
    GroupActions groups;
    UsbActions usb;
    SystemActions system;
};

WizardParaWidget::WizardParaWidget(SettingsHost& host, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_parts(std::make_unique<Parts>(host, this)),
      m_recordPage(new RecordPage(this)),
      m_ioAssignment(new IOWidget(this)),
      m_serialText(readSerialText())
{
    setGeometry(centredOnScreen(settingsScreenSize()));
    connectControls();
    hide();
}

WizardParaWidget::~WizardParaWidget() = default;

const ParameterGroups& WizardParaWidget::parameterGroups() const
{
    return m_parts->groups.groups();
}

const SettingsPages& WizardParaWidget::pages() const
{
    return m_parts->pages;
}

void WizardParaWidget::accept()
{
    dropAdvancedLevel(m_host.monitorState().access);
    m_parts->pages.store(*gpWParaBak);
    m_host.monitorState().cycle.saveTestImages = pages().find<CheckBox>(Role::SaveTestImages)->isChecked();
    if (!enablesAnyAlgorithm(*gpWParaBak)) {
        warn(text(Text::NoAlgorithmEnabled));
        return;
    }

    const bool save = *gpWParaBak != *gpWPara && ask(text(Text::AskSaveSystemParameters));
    SettingsCommit commit(m_host);
    if (save) {
        for (Text message : commit.apply())
            warn(text(message));
    }
    hide();
    *gpWParaBak = *gpWPara;
    commit.finish();
}

void WizardParaWidget::SlotShutDown()
{
    m_parts->system.SlotShutDown();
}

void WizardParaWidget::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        WizardParaInit();
    QWidget::showEvent(event);
}

void WizardParaWidget::hideEvent(QHideEvent* event)
{
    // Not when it only goes with the main window, which may be half destroyed by then.
    if (isHidden()) {
        m_parts->cameras.end();
        m_ioAssignment->hide();
        turnTo(Page::System);
    }
    QWidget::hideEvent(event);
}

void WizardParaWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSettingsScreen(painter, pages(), m_parts->cameras.cameraIndex(), m_serialText);
}

void WizardParaWidget::connectControls()
{
    constexpr std::pair<Role, void (WizardParaWidget::*)()> buttons[] = {
        {Role::ToSystem, &WizardParaWidget::SlotToCommon},
        {Role::ToCamera, &WizardParaWidget::SlotToCamera},
        {Role::ToNetwork, &WizardParaWidget::SlotToNetwork},
        {Role::ToIo, &WizardParaWidget::SlotToIO},
        {Role::ToAdvanced, &WizardParaWidget::SlotToAdvance},
        {Role::Confirm, &WizardParaWidget::accept},
        {Role::Records, &WizardParaWidget::SlotToRecord},
        {Role::ShowMode, &WizardParaWidget::SlotChangeShowMode},
        {Role::CustomIo, &WizardParaWidget::SlotShowIOWidget},
        {Role::IoNames, &WizardParaWidget::SlotShowCustomIONameWidget},
        {Role::Reorder, &WizardParaWidget::SlotTuneCamera},
        {Role::ChangePassword, &WizardParaWidget::ChangePwd},
        {Role::ResetCount, &WizardParaWidget::ResetTotal},
        {Role::ShutDown, &WizardParaWidget::SlotShutDown},
    };
    for (const auto& [role, slot] : buttons)
        pages().connectButton(role, this, slot);

    connect(pages().find<ComboBox>(Word::FunctionChosen), qOverload<int>(&ComboBox::currentIndexChanged), this,
            &WizardParaWidget::SlotChangeSysFun);
    connect(&m_parts->cameras, &LiveCameraSettings::cameraSwitched, this, qOverload<>(&QWidget::update));
    connect(&m_parts->groups, &GroupActions::commitNeeded, this, &WizardParaWidget::accept);
    connect(&m_parts->system, &SystemActions::commitNeeded, this, &WizardParaWidget::accept);
    connect(m_ioAssignment, &IOWidget::accepted, this, &WizardParaWidget::takeIoAssignment);
}

void WizardParaWidget::WizardParaInit()
{
    m_parts->pages.setSimpleDisplay(false);
    m_parts->cameras.begin();
    m_parts->pages.load(*gpWParaBak);
    m_parts->groups.load();
    pages().find<CheckBox>(Role::SaveTestImages)->setChecked(m_host.monitorState().cycle.saveTestImages);
    pages().find<ComboBox>(Role::Language)->setCurrentIndex(static_cast<int>(gLan));
    pages().find<Edit>(Role::NewPassword)->clear();
    pages().find<Edit>(Role::RepeatedPassword)->clear();
    // A login that an alarm interrupted has turned the hidden screen to a protected page.
    turnTo(Page::System);
}

void WizardParaWidget::DoChangePage()
{
    gpNumPad->HideUpdate();
    gpNumCharPad->HideUpdate();
    // A button that is hidden while it has the focus would hand it on to an edit.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    m_parts->pages.layOut();
    m_recordPage->setVisible(pages().page() == Page::Record);
    update();
}

void WizardParaWidget::turnTo(Page page)
{
    m_parts->pages.setPage(page);
    DoChangePage();
}

void WizardParaWidget::SlotToCommon()
{
    if (pages().page() != Page::System)
        turnTo(Page::System);
}

void WizardParaWidget::SlotToCamera()
{
    if (pages().page() != Page::Camera)
        turnTo(Page::Camera);
}

void WizardParaWidget::SlotToNetwork()
{
    NetworkSettingDialog dialog;
    if (dialog.exec() == QDialog::Accepted)
        dialog.slotUpdateQLX();
    cancelLongPress();
}

void WizardParaWidget::SlotToIO()
{
    if (pages().page() != Page::Io && m_host.CheckRoot())
        turnTo(Page::Io);
}

void WizardParaWidget::SlotToAdvance()
{
    if (pages().page() != Page::Advanced && m_host.CheckRoot())
        turnTo(Page::Advanced);
}

void WizardParaWidget::SlotToRecord()
{
    turnTo(Page::Record);
}

void WizardParaWidget::SlotChangeSysFun()
{
    m_parts->pages.layOut();
}

void WizardParaWidget::SlotChangeShowMode()
{
    m_parts->pages.setSimpleDisplay(!pages().isSimpleDisplay());
    m_parts->pages.layOut();
    if (pages().isSimpleDisplay())
        m_parts->cameras.showCamera();
    update();
    m_host.repaintViews();
}

void WizardParaWidget::SlotShowIOWidget()
{
    m_ioAssignment->raise();
    m_ioAssignment->show();
}

// Coming back loads the controls again, so what they hold waits in the edit copy.
void WizardParaWidget::SlotShowCustomIONameWidget()
{
    m_parts->pages.store(*gpWParaBak);
    hide();
    emit ioNamingRequested();
}

void WizardParaWidget::SlotTuneCamera()
{
    hide();
    emit cameraOrderRequested();
}

void WizardParaWidget::takeIoAssignment()
{
    if (gpWPara->isMultiDetection())
        ResetReCheck1Text(lastRedetectionLabel(m_ioAssignment->assignment().count));
    DoChangePage();
}

void WizardParaWidget::ResetReCheck1Text(const QString& label)
{
    pages().find<EditBox>(Word::MouldRedetections)->setText(label);
}

void WizardParaWidget::ChangePwd()
{
    Edit* first = pages().find<Edit>(Role::NewPassword);
    Edit* second = pages().find<Edit>(Role::RepeatedPassword);
    const QString password = first->text();
    const QString repeated = second->text();
    gpNumPad->HideUpdate();

    if (password.isEmpty() || repeated.isEmpty()) {
        warn(text(Text::PasswordEmpty));
    } else if (password != repeated) {
        warn(text(Text::PasswordsDiffer));
    } else {
        gpWParaBak->SetOperatorPassword(password.left(longestPassword));
        warn(text(Text::NewPasswordSet));
        first->clear();
        second->clear();
    }
}

void WizardParaWidget::ResetTotal()
{
    gAllNum.fill(0);
    gFailNum.fill(0);
    m_host.operationLog().InsertRecord(text(Text::CountCleared));
    m_host.CountWrite();
    gLost = 0;
}
