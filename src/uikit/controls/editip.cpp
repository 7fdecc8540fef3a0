/*
 * Splits an address over four number fields and joins it again. A text change in any field emits
 * textchange with the whole address, and sig_Dot from one of the first three moves the focus to
 * the next. The index in m_fields is the place in the address.
 */
#include "uikit/controls/editip.h"

#include "uikit/controls/edit.h"
#include "uikit/controls/editorfont.h"
#include "uikit/controls/fittedlabel.h"

#include <QHBoxLayout>

#include <algorithm>

EditIP::EditIP(const QString& title, QWidget* parent) : QWidget(parent)
{
    const QSize fieldSize = byScreen(QSize(80, 50), QSize(50, 30));
    const QFont font = editorFont();
    setFixedHeight(byScreen(80, 50));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_title = new FittedLabel(title, this, font.pixelSize());
    setTitleWidth(2 * fieldSize.width());
    row->addWidget(m_title, 10);

    for (Edit*& field : m_fields) {
        if (&field != &m_fields.front()) {
            auto* dot = new FittedLabel(QStringLiteral("."), this, font.pixelSize());
            dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            row->addWidget(dot);
        }
        field = new Edit(Edit::DigitPad | Edit::HostOneLevelUp, this);
        field->setFont(font);
        field->setFixedSize(fieldSize);
        field->setAlignment(Qt::AlignCenter);
        field->setRange(0, 255);
        connect(field, &Edit::textChanged, this, [this] { emit textchange(getAddress()); });
        row->addWidget(field, 5);
    }
    // The last field gets no such connection, as there is no field to move on to.
    connect(m_fields[0], &Edit::sig_Dot, this, &EditIP::SlotPressDot_0);
    connect(m_fields[1], &Edit::sig_Dot, this, &EditIP::SlotPressDot_1);
    connect(m_fields[2], &Edit::sig_Dot, this, &EditIP::SlotPressDot_2);
}

void EditIP::setAddress(const QString& address)
{
    std::size_t index = 0;
    QString part;
    for (const QChar character : address) {
        if (character == '.') {
            part.clear();
            // A fourth dot stays at the last field instead of running past the array.
            index = std::min(index + 1, m_fields.size() - 1);
        } else {
            part += character;
            m_fields[index]->setText(part);
        }
    }
}

QString EditIP::getAddress() const
{
    QStringList parts;
    for (const Edit* field : m_fields) {
        // Dots go before the test, since "10." would not convert and would read as 0.
        const QString part = field->text().remove('.');
        bool isNumber = false;
        part.toUInt(&isNumber);
        parts << (isNumber ? part : QStringLiteral("0"));
    }
    return parts.join('.');
}

void EditIP::SlotPressDot_0()
{
    moveOnTo(1);
}

void EditIP::SlotPressDot_1()
{
    moveOnTo(2);
}

void EditIP::SlotPressDot_2()
{
    moveOnTo(3);
}

void EditIP::moveOnTo(int index)
{
    // The 0 replaces what the next field held, before the focus arrives there.
    field(index)->setValue(0);
    field(index)->setFocus();
}
