/*
 * Builds a frameless dialog with its own title bar above an empty content widget, and offers the
 * style sheets that go with it. The constructor makes the bar through createTitleBar, which sets
 * the m_titleLayout that addTitleWgt relies on. It puts no sheet on the dialog itself;
 * setDefaultWgt does that for the widget it is given. The OK button leads through acceptDialog to
 * accept(), and showEvent centres the dialog at each show.
 */
#include "uikit/dialogs/ccomp_dialogframe.h"

#include "core/globals.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <algorithm>

// The linker drops the resources of a static library unless they are named, and this must happen outside any namespace.
static void linkDialogPictures()
{
    // Both style setters call this before they set a sheet, as both sheets name pictures under
    // :/img.
    Q_INIT_RESOURCE(dialogpictures);
}

namespace {

constexpr int titleHeight = 60;

// The radio buttons take their pictures from the linked resources, but the check boxes from
// ./images, which depends on the working directory.
constexpr char dialogStyle[] =
    "QDialog{background-color:rgb(110,110,110);outline:0px;border:none;}"
    "QTabWidget::pane{border: 1px solid #BDBDBD;background-color:#616161;}"
    "QTabWidget::tab-bar{alignment:left;top:1px;}"
    "QTabBar::tab{color:white;border: 1px solid #BDBDBD;padding-left: 10px;padding-right: 10px;}"
    "QTabBar::tab:selected{height:50px;width:110px;color:white;font-size:26px;background-color:#616161;"
    "border: 1px solid #BDBDBD;border-bottom: 1px solid #616161;}"
    "QTabBar::tab:!selected{height:40px;width:110px;font-size:22px;top:10px;background-color: rgb(110, 110, 110);}"
    "QPushButton{outline:0px;border:none;font-size:32px;color:white;background-color:#00BCD4;}"
    "QLabel{color:white;font-size:26px;}"
    "QRadioButton,QCheckBox{color:white;font-size:26px;}"
    "QRadioButton::indicator{width:32px;height:32px;}"
    "QCheckBox::indicator{width:32px;height:32px;}"
    "QRadioButton::indicator::unchecked {image: url(:/img/Resources/RadioBox1.png);}"
    "QRadioButton::indicator::checked {image: url(:/img/Resources/RadioBox2.png);}"
    "QCheckBox::indicator::unchecked {image: url(./images/CheckBox1.png);}"
    "QCheckBox::indicator::checked {image: url(./images/CheckBox2.png);}"
    "QListWidget{font-size:22px;color:white;background-color:#616161;alternate-background-color:#757575;"
    "border:1px solid #BDBDBD;}"
    "QScrollArea{background-color:rgb(80,80,80);}"
    "QLineEdit{color:white;font-size:20px;padding:0px 5px 0px 5px;border: 1px solid #959595;height:32px;}"
    "QLineEdit:!focus{border: 1px solid #959595;background:transparent;color:white;}"
    "QLineEdit:focus{background:white;color:black;}";

// The entry combobox-popup:0 makes Qt open a plain list instead of a menu-like popup.
constexpr char comboStyle[] =
    "QComboBox {color:white;font-size:22px;height:40px;border:1px solid #BDBDBD;background-color:#607D8B;"
    "combobox-popup:0;}"
    "QComboBox::drop-down{width:40px;height:40px;border-style:none;}"
    "QComboBox::down-arrow{width:30px;height:30px;image:url(:/img/Resources/RightTriangle.png);}"
    "QComboBox::down-arrow:open{image: url(:/img/Resources/DownTriangle.png);}"
    "QComboBox QAbstractItemView::item {outline:0px;color:black;min-height:45px;height:40px;background-color:white;}"
    "QComboBox QAbstractItemView::item:focus {color:white;min-height:50px;height:40px;background-color:#607D8B;}";

} // namespace

CComp_DialogFrame::CComp_DialogFrame(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint), m_content(new QWidget(this))
{
    qInfo() << "open dialog:" << title;

    auto* column = new QVBoxLayout(this);
    column->setSpacing(5);
    column->setContentsMargins(0, 0, 0, 5);
    column->addWidget(createTitleBar(title));
    column->addWidget(m_content);
    setMinimumSize(1000, 800);
}

QWidget* CComp_DialogFrame::createTitleBar(const QString& title)
{
    auto* bar = new QWidget(this);
    bar->setFixedHeight(titleHeight);
    // Without a selector the sheet holds for the label too, while the OK button's own sheet
    // overrides it.
    bar->setStyleSheet("color:white;background-color:rgb(80,80,80);font-size:32px");

    auto* label = new QLabel(title, bar);
    label->setFixedHeight(titleHeight);

    auto* ok = new QPushButton("确定", bar);
    ok->setFixedSize(100, 50);
    ok->setStyleSheet("outline:0px;border:none;font-size:32px;color:white;background-color:#8BC34A;");
    // This acts as soon as the button goes down, not on its release.
    connect(ok, &QPushButton::pressed, this, &CComp_DialogFrame::acceptDialog);

    m_titleLayout = new QHBoxLayout(bar);
    m_titleLayout->setContentsMargins(8, 0, 8, 0);
    m_titleLayout->addWidget(label);
    m_titleLayout->addStretch();
    m_titleLayout->addWidget(ok);
    return bar;
}

void CComp_DialogFrame::addTitleWgt(QWidget* widget)
{
    // The OK button is last, so a new widget goes just before it: the first at index 2, after
    // label and stretch, the next at index 3. The widgets thus stand in the order of the calls.
    m_titleLayout->insertWidget(m_titleLayout->count() - 1, widget);
}

void CComp_DialogFrame::setDefaultWgt(QWidget* target, const QString& extraStyle)
{
    linkDialogPictures();
    // The extra style comes last, so that its rules win over equally specific ones before it.
    target->setStyleSheet(dialogStyle + extraStyle);
}

void CComp_DialogFrame::setStyleCombobox(QComboBox* box, QStyledItemDelegate* delegate, const QString& extraStyle)
{
    linkDialogPictures();
    // Qt's default combo box delegate ignores the ::item rules, so the sheet needs a styled one.
    // Each box needs its own, as Qt warns against sharing a delegate between combo boxes.
    box->setItemDelegate(delegate);
    box->setStyleSheet(comboStyle + extraStyle);
}

void CComp_DialogFrame::acceptDialog()
{
    accept();
}

// The panel has no window manager that would place it.
void CComp_DialogFrame::showEvent(QShowEvent* event)
{
    // A width of 1000 with a gShowW of 1280 gives x = 140. A dialog larger than the screen would
    // get a negative position, and the 0 keeps its top left corner in view.
    move(std::max(0, (gShowW - width()) / 2), std::max(0, (gShowH - height()) / 2));
    QDialog::showEvent(event);
}
