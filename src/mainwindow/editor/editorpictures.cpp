/*
 * Chooses what the shown camera displays by gSource and the editor's detection. The station itself
 * displays templates and recent NG frames, while archived pictures are read from disk into the
 * editor's record. A step is relative to the position that the last display left behind, in the
 * station or in the record.
 */
#include "mainwindow/editor/editorpictures.h"

#include "cameras/station/camerastation.h"
#include "core/programfolder.h"

#include <QDateTime>
#include <QDir>

namespace {

int around(int index, int count)
{
    // Adding count first keeps a step back from 0 in range: of 5 pictures, -1 gives (-1 + 5) % 5 =
    // 4. Without pictures the remainder would divide by zero.
    return count > 0 ? (index + count) % count : 0;
}

} // namespace

void EditorPictures::showFirst(CameraStation& station)
{
    switch (gSource) {
    case ImageSource::Template: return showTemplate(station, 0);
    case ImageSource::RecentNg: return station.displayRecentNg(m_editor.detection, 0);
    case ImageSource::OkRecord:
    case ImageSource::NgRecord: return LoadPic(station.slot(), 0);
    default: return station.display(station.data().working);
    }
}

void EditorPictures::step(CameraStation& station, int step)
{
    const int detection = m_editor.detection;
    switch (gSource) {
    case ImageSource::Template:
        return showTemplate(station, station.templates().neighbour(detection, station.data().shownTemplate, step));
    case ImageSource::RecentNg:
        return station.displayRecentNg(detection,
                                       around(station.shownRecentNg() + step, station.recentNg(detection).count()));
    case ImageSource::OkRecord:
    case ImageSource::NgRecord:
        return LoadPic(station.slot(), around(m_editor.record.index + step, m_editor.record.count));
    default: return;
    }
}

void EditorPictures::showTemplate(CameraStation& station, int slot)
{
    station.displayTemplate(m_editor.detection, slot);
    GetTempTIme(station, slot);
}

void EditorPictures::GetTempTIme(CameraStation& station, int slot)
{
    gTempTime = station.templates().fileTime(m_editor.detection, slot).toString("yyyy-MM-dd hh.mm.ss");
}

void EditorPictures::LoadPic(int camera, int index)
{
    RecordReview& record = m_editor.record;
    // Cleared before the folder is read, so that an empty one leaves nothing of the previous
    // picture. The caller has worked out index from the old record by now.
    record = {};
    record.camera = camera;
    record.detection = m_editor.detection;
    record.kind = gSource == ImageSource::OkRecord ? PictureKind::Ok : PictureKind::Ng;

    const QDir folder(alarmImageFolder(camera, record.detection, record.kind));
    const QFileInfoList files = folder.entryInfoList({"*.jpg"}, QDir::Files, QDir::Time);
    if (files.isEmpty())
        return;
    record.count = files.size();
    // The folder is listed anew, newest file first, and may have shrunk since index was worked
    // out.
    record.index = std::min(index, record.count - 1);
    record.name = files[record.index].completeBaseName();
    record.image = QImage(files[record.index].absoluteFilePath());
}
