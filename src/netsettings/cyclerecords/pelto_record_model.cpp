#include "netsettings/cyclerecords/pelto_record_model.h"

#include "netsettings/cyclerecords/pelto_record_manager.h"
#include "platform/files.h"

namespace {

const QStringList& titles()
{
    static const QStringList all = Pelto_Record_Manager::columnTitles();
    return all;
}

} // namespace

std::optional<Pelto_Record_Item> Pelto_Record_Model::getformat(const QByteArray& line)
{
    const QStringList fields = QString::fromUtf8(line.constData()).split(',');
    bool isNumbered = false;
    fields.first().toInt(&isNumbered);
    if (!isNumbered || fields.size() < titles().size())
        return std::nullopt;
    return fields.mid(0, titles().size());
}

void Pelto_Record_Model::updatefiles(const QStringList& files)
{
    m_files = files;
    m_fileIndex = 0;
}

void Pelto_Record_Model::updatelines(const QByteArray& content)
{
    m_lines = content.split('\n');
    updateshow(lastLine());
}

void Pelto_Record_Model::showup10()
{
    if (m_lineIndex >= linesPerPage)
        updateshow(m_lineIndex - linesPerPage);
    else if (turnToFile(m_fileIndex + 1))
        updateshow(lastLine());
}

void Pelto_Record_Model::showdown10()
{
    if (m_lineIndex < lastLine())
        updateshow(m_lineIndex + linesPerPage);
    else if (turnToFile(m_fileIndex - 1))
        updateshow(linesPerPage - 1);
}

bool Pelto_Record_Model::turnToFile(int index)
{
    if (index < 0 || index >= m_files.size())
        return false;
    const std::optional<QByteArray> content = platform::readFile(m_files[index]);
    if (!content)
        return false;
    m_lines = content->split('\n');
    m_fileIndex = index;
    return true;
}

void Pelto_Record_Model::updateshow(int newestLine)
{
    m_lineIndex = std::min(newestLine, lastLine());
    m_page.clear();
    for (int line = m_lineIndex; line >= 0 && line > m_lineIndex - linesPerPage; --line) {
        if (const std::optional<Pelto_Record_Item> record = getformat(m_lines[line]))
            m_page.push_back(*record);
    }
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int Pelto_Record_Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : linesPerPage;
}

int Pelto_Record_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : titles().size();
}

QVariant Pelto_Record_Model::data(const QModelIndex& index, int role) const
{
    const auto row = static_cast<std::size_t>(index.row());
    if (role != Qt::DisplayRole || row >= m_page.size())
        return {};
    return m_page[row].value(index.column());
}

QVariant Pelto_Record_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return titles().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
