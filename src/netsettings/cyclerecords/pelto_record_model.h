// A page of the cycle records: the records among ten lines of a day file, newest first.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

// The fields of one record, in the order of the columns.
using Pelto_Record_Item = QStringList;

class Pelto_Record_Model : public QAbstractTableModel {
public:
    static constexpr int linesPerPage = 10;

    explicit Pelto_Record_Model(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Nothing for a line that is no record, such as the titles.
    static std::optional<Pelto_Record_Item> getformat(const QByteArray& line);

    // The day files, newest first; and the content of the first, whose end is shown.
    void updatefiles(const QStringList& files);
    void updatelines(const QByteArray& content);

    // Towards the older and the newer records, across the days.
    void showup10();
    void showdown10();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int lastLine() const { return m_lines.size() - 1; }
    bool turnToFile(int index);
    void updateshow(int newestLine);

    QStringList m_files;
    int m_fileIndex = 0;
    QList<QByteArray> m_lines;
    int m_lineIndex = 0; // The newest line of the page.
    std::vector<Pelto_Record_Item> m_page;
};
