// An IPv4 address in four fields behind a title. The digit pad is shown in the editor's parent.
#pragma once

#include <QWidget>

#include <array>

class Edit;

class EditIP : public QWidget {
    Q_OBJECT

public:
    EditIP(const QString& title, QWidget* parent);

    // A field whose part of the address is empty keeps its text.
    void setAddress(const QString& address);
    // A field that holds no number reads as "0".
    QString getAddress() const;

    // For lining the fields up with those of other rows.
    void setTitleWidth(int width) { m_title->setFixedWidth(width); }

    Edit* field(int index) const { return m_fields.at(index); }

public slots:
    void SlotPressDot_0();
    void SlotPressDot_1();
    void SlotPressDot_2();

signals:
    void textchange(const QString& address);

private:
    void moveOnTo(int index);

    QWidget* m_title = nullptr;
    std::array<Edit*, 4> m_fields{};
};
