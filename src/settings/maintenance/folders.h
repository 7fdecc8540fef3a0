// Work on whole folders: copying one, and exchanging several files and folders as one step.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// How the entries of a folder are named in its copy.
enum class CopyNames { Same, ForFat };

// Names in a form that a FAT file system keeps apart, and that percent-decoding turns back into the names: FAT holds
// none of \ / : * ? " < > | or control characters, drops trailing dots, and takes "a" and "A" for one name. What
// it makes of other characters depends on how it is mounted, so they are escaped too, as UTF-8.
QStringList namesForFat(const QStringList& names);

// Into a new folder. Keeps the files' times and permissions where the target can hold them. What vanishes meanwhile is
// not missed, but two entries that would end as one fail the copy.
[[nodiscard]] bool copyFolder(const QString& source, const QString& target,
                              const std::function<bool(const QString& fileName)>& leaveOut = {},
                              CopyNames names = CopyNames::Same);

// New files and folders are gathered in a work folder and then renamed into place, which needs no room on the disk.
// Unless it is kept, all is put back as it was.
class FolderSwap {
public:
    // The work folder must be on the file system of the targets. It is emptied now, and removed at the end.
    explicit FolderSwap(QString workFolder);
    ~FolderSwap();
    Q_DISABLE_COPY_MOVE(FolderSwap)

    // Where to put what is to be swapped in under this name.
    QString staged(const QString& name) const;

    // Moves the target out of the way, if it is there.
    [[nodiscard]] bool takeOut(const QString& target);
    [[nodiscard]] bool swapIn(const QString& name, const QString& target);

    void keep() { m_moves.clear(); }
    void undo();

private:
    [[nodiscard]] bool move(const QString& from, const QString& to);

    QString m_workFolder;
    std::vector<std::pair<QString, QString>> m_moves;
};
