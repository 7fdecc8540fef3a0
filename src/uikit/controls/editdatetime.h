// A date and a time behind a title, to which the panel's clock can be set.
#pragma once

#include <QDateTime>
#include <QWidget>

class QDateEdit;
class QTimeEdit;

class EditDateTime : public QWidget {
    Q_OBJECT

public:
    EditDateTime(const QString& title, QWidget* parent);

    // Loads the present date and time.
    void ShowDateTime();

    QDateTime dateTime() const;
    void setDateTime(const QDateTime& time);

    // Sets the system clock, then the hardware clock. False if the system clock was not set.
    [[nodiscard]] bool setSysDateTime() const;

private:
    QDateEdit* m_date;
    QTimeEdit* m_time;
};
