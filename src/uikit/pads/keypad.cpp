#include "uikit/pads/keypad.h"

#include "core/globals.h"
#include "core/texts.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/pads/numberinput.h"
#include "uikit/pads/numcharinput.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int gapBelowEdit = 5;
constexpr int screenFoot = 49; // A pad that would reach into this strip goes above its edit.
constexpr int stepOverEdit = 45;

} // namespace

Keypad::Keypad(const QSize& size, QWidget* parent)
    : QWidget(parent, Qt::CustomizeWindowHint), m_characterKeys(new QButtonGroup(this))
{
    setGeometry({{}, size});
    setFocusPolicy(Qt::NoFocus);
    connect(m_characterKeys, &QButtonGroup::idClicked, this, &Keypad::setContent);
    hide();
}

void Keypad::showBelow(QWidget* edit, QWidget* host)
{
    if (auto* room = dynamic_cast<KeypadRoom*>(host)) {
        showAt(room->roomFor(size()), edit, host);
        return;
    }
    QPoint place = edit->mapTo(host, {0, edit->height() + gapBelowEdit});
    if (place.y() + height() >= gShowH - screenFoot)
        place.ry() -= height() + stepOverEdit;

    // In a low dialog the pad would be pushed up over its edit.
    const int above = edit->mapTo(host, {0, -gapBelowEdit}).y() - height();
    if (place.y() + height() > host->height() + gapBelowEdit && above >= 0)
        place.setY(above);

    showAt({std::max(0, std::min(place.x(), host->width() - width())),
            std::max(0, std::min(place.y(), host->height() - height()))},
           edit, host);
}

void Keypad::showAt(QPoint place, QWidget* edit, QWidget* host)
{
    setParent(host);
    // Qt would otherwise hand a press on a key to the nearest ancestor that takes the focus, such as a scroll area.
    setFocusProxy(edit);
    move(place);
    raise();
    show();
}

ColorButton* Keypad::addKey(const QString& caption, const QRect& geometry)
{
    auto* key = new ColorButton(caption, this);
    key->setGeometry(geometry);
    key->setFocusPolicy(Qt::NoFocus);
    key->setAutoDefault(false);
    return key;
}

void Keypad::addCharacterKey(QChar character, const QRect& geometry)
{
    m_characterKeys->addButton(addKey(character, geometry), m_characterKeys->buttons().size());
}

void Keypad::addCommandKeys(const QRect& backspace, const QRect& confirm)
{
    connect(addKey(text(Text::Backspace), backspace), &ColorButton::clicked, this, &Keypad::eraseContent);
    connect(addKey(text(Text::Confirm), confirm), &ColorButton::clicked, this, &Keypad::HideUpdate);
}

QChar Keypad::character(int id) const
{
    return m_characterKeys->button(id)->text().front();
}

void Keypad::setCharacter(int id, QChar character)
{
    m_characterKeys->button(id)->setText(character);
}

// A touch between the keys must not reach what lies beneath the pad.
void Keypad::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void Keypad::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void Keypad::hideEvent(QHideEvent*)
{
    setFocusProxy(nullptr);
}

void Keypad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 251, 240, 200));
    painter.setPen(QColor(0x19, 0x15, 0x32));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void hideKeypads()
{
    if (gpNumPad)
        gpNumPad->hide();
    if (gpNumCharPad)
        gpNumCharPad->hide();
}
