// The list from which a records window's day is picked: the running day, and below it the archived ones.
#pragma once

#include <QListWidget>

class DayList : public QListWidget {
    Q_OBJECT

public:
    explicit DayList(QWidget* parent);

    // Makes the running day the current row.
    void setDays(const QString& runningDay, const QStringList& archivedDays);

    // The name does not tell: after the clock was set back, the running day can have an archived namesake.
    static bool isArchived(const QListWidgetItem& item);

    // A tap highlights its row before the day is read. The window says here whether it could be, and if not, the
    // highlight goes back to the day that is still on view.
    void settleChoice(bool shown);
    bool showsRunningDay() const { return m_shownRow == 0; }
    QString shownDay() const { return item(m_shownRow)->text(); }

private:
    int m_shownRow = 0;
};
