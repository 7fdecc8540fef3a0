/*
 * Recognises an archive by its name and copies it to ./newupdate plus the ending found, then
 * removes what was staged under the other endings.
 */
#include "settings/maintenance/programupdate.h"

#include "platform/files.h"

#include <QFileInfo>

namespace {

// The first that a name contains counts.
constexpr const char* archiveEndings[] = {".tar.gz", ".tar.xz", ".rar"};

QString archiveEnding(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // "a.tar.gz.rar" yields ".tar.gz": the order of the list decides, not the place in the name.
    for (const char* ending : archiveEndings) {
        if (name.contains(ending))
            return ending;
    }
    return {};
}

QString stagedFile(const QString& ending)
{
    return "./newupdate" + ending;
}

} // namespace

bool isUpdateArchive(const QString& path)
{
    return !archiveEnding(path).isEmpty();
}

bool stageUpdate(const QString& path)
{
    const QString ending = archiveEnding(path);
    // Copied before the others are removed, so a failed copy leaves them in place.
    if (ending.isEmpty() || !platform::copyFile(path, stagedFile(ending)))
        return false;

    for (const char* other : archiveEndings) {
        if (other != ending)
            QFile::remove(stagedFile(other));
    }
    return true;
}
