#include "netsettings/netdialog.h"

#include "core/globals.h"
#include "core/texts.h"
#include "uikit/globalboxes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

constexpr char outlineStyle[] = "QDialog{background-color:rgb(110,110,110);border: 1px solid #BDBDBD;}";

} // namespace

NetDialog::NetDialog(const QString& title, Border border, QWidget* parent) : CComp_DialogFrame(title, parent)
{
    auto* cancel = new QPushButton("取消");
    cancel->setFixedSize(100, 50);
    cancel->setStyleSheet("outline:0px;border:none;font-size:32px;color:white;background-color:#E91E63;");
    connect(cancel, &QPushButton::pressed, this, &QDialog::reject);
    addTitleWgt(cancel);
    setDefaultWgt(this, border == Border::Outline ? outlineStyle : "");
}

// A dialog that cannot have its size takes the whole screen, rather than leave a strip of the one beneath showing,
// whose buttons look as if they could be pressed.
void NetDialog::fitScreen(const QSize& wanted)
{
    const QSize screen(gShowW, gShowH);
    const QSize size = screen.expandedTo(wanted) == screen ? wanted : screen;
    setFixedSize(size);
    move((gShowW - size.width()) / 2, (gShowH - size.height()) / 2);
}

Edit* NetDialog::createEdit(const QString& value, Edit::Flags flags) const
{
    auto* edit = new Edit(flags, content(), EditStyle::Bordered);
    edit->setText(value);
    return edit;
}

QComboBox* NetDialog::createComboBox(const QStringList& items) const
{
    auto* box = new QComboBox(content());
    box->addItems(items);
    setStyleCombobox(box, new QStyledItemDelegate(box));
    return box;
}

QLabel* NetDialog::createLabel(const QString& caption) const
{
    return new QLabel(caption, content());
}

QHBoxLayout* NetDialog::createRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

void NetDialog::warnOfFailedSave()
{
    warn(text(Text::ParametersNotSaved));
}

QPushButton* createPictureButton(const QString& picture, const QSize& size, const QSize& pictureSize, QWidget* parent)
{
    auto* button = new QPushButton(QIcon(picture), {}, parent);
    button->setFixedSize(size);
    button->setIconSize(pictureSize);
    button->setStyleSheet("QPushButton{outline:0px;border:none;background-color:rgb(110,110,110);}"
                          "QPushButton:pressed{background-color:#f1c232;}");
    return button;
}
