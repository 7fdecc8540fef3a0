/*
 * Shows the operation log one day at a time, with the days on the left and the chosen day's lines
 * on the right. Showing the page rebuilds the list and opens its first entry; a click on another
 * day goes to UpdateRecord() as well. That drops the old model, opens the day's database and gives
 * the table a new model. Row 0 reads the live log connection, the other rows read archive files
 * through m_archive. Hiding the page releases the model and the archive.
 */
#include "settings/pages/recordpage.h"

#include "core/fonts.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "settings/pages/pagelayout.h"
#include "uikit/screenfit.h"

#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QSqlTableModel>
#include <QTableView>

namespace {

constexpr char archiveFolder[] = "./RECORD";
constexpr Text columnTitles[] = {Text::Time, Text::User, Text::OperationContent};
// These index both columnTitles and the columns of the log table, so the three orders must agree.
enum RecordColumn { TimeColumn, UserColumn, RemarkColumn };

constexpr char scrollBarStyle[] =
    "QScrollBar:vertical{width:30px;background:transparent;background-color:rgb(246, 248, 248);"
    "margin:2px,2px,2px,2px;padding-top:30px;padding-bottom:30px;}"
    "QScrollBar::handle{background:lightgray; border:2px solid transparent; border-radius:5px;}";
// The style leaves the step buttons as empty frames.
constexpr char plainEnds[] = "QScrollBar::add-line,QScrollBar::sub-line{border:none;}";

class RecordModel : public QSqlTableModel {
public:
    // Reads the whole day at once: a query left open would lock the file.
    explicit RecordModel(const QSqlDatabase& database) : QSqlTableModel(nullptr, database)
    {
        setTable(operationLogDatabase.table);
        setEditStrategy(OnManualSubmit);
        select();
        // SQLite doesn't report the size of a result, so rowCount() covers just the rows fetched
        // so far. fitTable() needs them all to be there.
        while (canFetchMore())
            fetchMore();
        for (int column = TimeColumn; column <= RemarkColumn; ++column)
            setHeaderData(column, Qt::Horizontal, text(columnTitles[column]));
    }

protected:
    // Lines of the same second stand newest first too.
    QString orderByClause() const override { return QStringLiteral("ORDER BY recordtime DESC, rowid DESC"); }
};

QStringList listDays()
{
    // Today must stay first, because openDay() takes row 0 for the live log. The archive names
    // follow in reverse order, without the ".db" that openDay() puts back.
    QStringList days{platform::today().toString("yyyy-MM-dd")};
    for (const QFileInfo& file : QDir(archiveFolder).entryInfoList({"*.db"}, QDir::Files, QDir::Name | QDir::Reversed))
        days << file.completeBaseName();
    return days;
}

} // namespace

RecordPage::RecordPage(QWidget* screen) : QWidget(screen), m_days(new QListWidget(this)), m_table(new QTableView(this))
{
    setGeometry(onSettingsScreen(QRect(5, 52, 1790, 788), QRect(5, 32, 690, 420)));
    const int listWidth = acrossSettingsScreen(200, 115);
    m_days->setGeometry(0, 0, listWidth, height());
    m_table->setGeometry(listWidth, 0, width() - listWidth, height());
    for (QWidget* view : std::initializer_list<QWidget*>{m_days, m_table, m_table->horizontalHeader()})
        view->setFont(screenFont(fitted(25, 14)));

    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setMinimumSectionSize(fitted(44, 26));
    m_table->verticalHeader()->setDefaultSectionSize(fitted(44, 26));
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width the same for short and long days, so
    // the widths set in fitTable() hold.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalScrollBar()->setStyleSheet(QString(scrollBarStyle) + plainEnds);

    connect(m_days, &QListWidget::itemClicked, this, &RecordPage::UpdateRecord);
    hide();
}

RecordPage::~RecordPage() = default;

void RecordPage::showEvent(QShowEvent* event)
{
    m_days->clear();
    // An item created with the list as its parent adds itself to it and belongs to it; clear()
    // deletes it.
    for (const QString& day : listDays())
        (new QListWidgetItem(day, m_days))->setSizeHint({0, fitted(50, 30)});
    m_days->setCurrentRow(0);
    // Called directly, since setting the current row doesn't emit itemClicked.
    UpdateRecord(m_days->item(0));
    QWidget::showEvent(event);
}

void RecordPage::hideEvent(QHideEvent* event)
{
    dropModel();
    QWidget::hideEvent(event);
}

void RecordPage::UpdateRecord(const QListWidgetItem* day)
{
    dropModel();
    const QSqlDatabase database = openDay(day);
    // A day that can't be opened leaves the table empty, as the old model is already gone.
    if (!database.isOpen())
        return;
    m_model = std::make_unique<RecordModel>(database);
    m_table->setModel(m_model.get());
    fitTable();
}

QSqlDatabase RecordPage::openDay(const QListWidgetItem* day)
{
    if (m_days->row(day) > 0) {
        const QString file = QStringLiteral("%1//%2.db").arg(QDir(archiveFolder).absolutePath(), day->text());
        return m_archive.open(file, operationLogDatabase.table) ? m_archive.handle() : QSqlDatabase();
    }
    // The daily rotation leaves the connection closed until the next line is written.
    QSqlDatabase live = Database::named(operationLogDatabase.connection);
    if (!live.isOpen())
        live.open();
    return live;
}

// The line of a settings commit can be many times as long as the table is wide.
void RecordPage::fitTable()
{
    m_table->setColumnWidth(TimeColumn, fitted(120, 70));
    m_table->setColumnWidth(UserColumn, fitted(135, 80));
    // Takes the rest of the viewport. The other two widths must be set first, because they decide
    // where this column starts.
    m_table->setColumnWidth(RemarkColumn, m_table->viewport()->width() - m_table->columnViewportPosition(RemarkColumn));
    // Counts a character as at most one pixel size wide: 1000 pixels at size 25 hold 40. Shorter
    // lines keep the default height and are spared the measuring. The font must be set in pixels,
    // as pixelSize() is -1 otherwise.
    const int charactersThatAlwaysFit = m_table->columnWidth(RemarkColumn) / m_table->font().pixelSize();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, RemarkColumn).data().toString().size() >= charactersThatAlwaysFit)
            m_table->resizeRowToContents(row);
    }
}

void RecordPage::dropModel()
{
    // The order matters: the view lets go of the model, the model takes its query with it, and
    // only then can the connection be closed without a query still using it.
    m_table->setModel(nullptr);
    m_model.reset();
    m_archive.close();
}
