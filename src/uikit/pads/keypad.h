// What both on-screen keypads share. A pad never holds the focus; its keys write into the current edit.
#pragma once

#include <QWidget>

class ColorButton;
class QButtonGroup;

class Keypad : public QWidget {
    Q_OBJECT

public:
    // Becomes a child of the host, and shows itself there as near below the edit as it can.
    void showBelow(QWidget* edit, QWidget* host);

public slots:
    // The character key with this number was pressed.
    virtual void setContent(int id) = 0;
    virtual void eraseContent() = 0;
    // The Confirm key.
    virtual void HideUpdate() = 0;

protected:
    Keypad(const QSize& size, QWidget* parent);

    ColorButton* addKey(const QString& caption, const QRect& geometry);
    // These are numbered from 0 in the order of adding.
    void addCharacterKey(QChar character, const QRect& geometry);
    void addCommandKeys(const QRect& backspace, const QRect& confirm);
    QChar character(int id) const;
    void setCharacter(int id, QChar character);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showAt(QPoint place, QWidget* edit, QWidget* host);

    QButtonGroup* m_characterKeys;
};

// A host that keeps a place for the pad clear of its own buttons, rather than just below the edit.
class KeypadRoom {
public:
    virtual ~KeypadRoom() = default;
    // Makes room for a pad of this size, and tells where in the host it goes.
    virtual QPoint roomFor(const QSize& pad) = 0;
};

// Hides whichever pad is shown, and commits nothing.
void hideKeypads();
