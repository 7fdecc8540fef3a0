/*
 * Lists the running day in row 0 and the archived days below it, and remembers apart from the
 * highlight which row is really on view.
 */
#include "records/daylist.h"

namespace {

// Sets archived items apart from the running day's, which addItem() creates with the default type.
constexpr int archivedItem = QListWidgetItem::UserType;
constexpr int fingerHeight = 44;

} // namespace

DayList::DayList(QWidget* parent) : QListWidget(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DayList::setDays(const QString& runningDay, const QStringList& archivedDays)
{
    clear();
    addItem(runningDay);
    for (const QString& day : archivedDays)
        addItem(new QListWidgetItem(day, nullptr, archivedItem));
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint({0, fingerHeight});

    m_shownRow = 0;
    setCurrentRow(m_shownRow);
}

bool DayList::isArchived(const QListWidgetItem& item)
{
    return item.type() == archivedItem;
}

void DayList::settleChoice(bool shown)
{
    // With row 0 on view and row 3 tapped, success makes 3 the shown row, and failure moves the
    // highlight back to 0.
    if (shown)
        m_shownRow = currentRow();
    else
        setCurrentRow(m_shownRow);
}
