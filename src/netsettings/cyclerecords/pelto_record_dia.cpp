#include "netsettings/cyclerecords/pelto_record_dia.h"

#include "core/globals.h"
#include "netsettings/cards/networkmanager.h"
#include "netsettings/cyclerecords/pelto_record_manager.h"
#include "netsettings/cyclerecords/pelto_record_model.h"
#include "platform/files.h"
#include "uikit/skin.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int rowHeight = 50;
// The last column takes what is left.
constexpr int columnWidths[] = {100, 150, 150, 100, 150, 150, 150};

// The black headings need a lighter ground than the skin gives them.
QString tableStyle()
{
    return QStringLiteral(
               "QHeaderView::section{color: black;font-size:12px}QTableView{font-size:15px}"
               "QTableView QHeaderView::section{min-height:50px;}"
               "QHeaderView::section,QTableCornerButton::section{background:%1;border:none;padding-left:4px;}")
        .arg(QColor(skin::faintInk).name());
}

} // namespace

Pelto_Record_Dia::Pelto_Record_Dia(QWidget* parent)
    : NetDialog("周期记录", Border::Outline, parent),
      m_records(Pelto_Record_Manager::instance()),
      m_model(new Pelto_Record_Model(this))
{
    m_records.init();

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(createProductionRow());
    layout->addLayout(createAddressRow());
    layout->addWidget(createTable(), 1);
    layout->addLayout(createPagingRow());

    fitScreen({1280, 960});
    uploadlines();
}

bool Pelto_Record_Dia::save()
{
    m_records.setSettings({m_machine->text(), m_product->text(), m_cavities->text(), m_address->text()});
    return m_records.save();
}

QLayout* Pelto_Record_Dia::createProductionRow()
{
    const Pelto_Record_Manager::Settings& settings = m_records.settings();
    m_machine = createField("machineID", settings.machineID, Edit::CharacterPad);
    m_product = createField("productID", settings.productID, Edit::CharacterPad);
    m_cavities = createField("holenum", settings.holenum, Edit::DigitPad);

    QHBoxLayout* row = createRow(
        {createLabel("机台号"), m_machine, createLabel("产品名"), m_product, createLabel("模穴数"), m_cavities});
    row->setSpacing(20);
    return row;
}

Edit* Pelto_Record_Dia::createField(const char* name, const QString& value, Edit::Flags flags) const
{
    Edit* edit = createEdit(value, flags);
    edit->setObjectName(name);
    edit->setFixedSize(150, rowHeight);
    return edit;
}

QLayout* Pelto_Record_Dia::createAddressRow()
{
    m_address = createLabel(m_records.settings().lastIP);
    m_address->setTextFormat(Qt::PlainText);
    m_address->setFixedSize(220, rowHeight);

    QComboBox* cardAddresses = createComboBox({});
    cardAddresses->setFixedWidth(230);
    for (const stu_netinfo& card : NetworkManager::getInstance().readNetInfo())
        cardAddresses->addItem(card.address);

    auto* take = new QPushButton("修改", content());
    take->setFixedSize(80, rowHeight);
    connect(take, &QPushButton::clicked, this,
            [this, cardAddresses] { m_address->setText(cardAddresses->currentText()); });
    return createRow({createLabel("当前使用的IP为"), m_address, cardAddresses, take});
}

QWidget* Pelto_Record_Dia::createTable()
{
    // Built inside the dialog, the headers would keep the dialog's rules and ignore the table's.
    auto* table = new QTableView;
    table->setStyleSheet(tableStyle());
    table->setModel(m_model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setMinimumWidth(40);

    QHeaderView* columns = table->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setMinimumSectionSize(60);
    columns->setStretchLastSection(true);
    int column = 0;
    for (const int width : columnWidths)
        columns->resizeSection(column++, byScreen(width, width * 5 / 6));
    return table;
}

QLayout* Pelto_Record_Dia::createPagingRow()
{
    auto* row = new QHBoxLayout;
    for (const auto& [caption, turn] :
         {std::pair("上10条", &Pelto_Record_Model::showup10), std::pair("下10条", &Pelto_Record_Model::showdown10)}) {
        auto* button = new QPushButton(caption, content());
        button->setFixedHeight(rowHeight);
        connect(button, &QPushButton::clicked, m_model, turn);
        row->addWidget(button);
    }
    return row;
}

void Pelto_Record_Dia::uploadlines()
{
    const QStringList files = Pelto_Record_Manager::dayFiles();
    if (files.isEmpty())
        return;
    m_model->updatelines(platform::readFile(files.first()).value_or(QByteArray()));
    m_model->updatefiles(files);
}
