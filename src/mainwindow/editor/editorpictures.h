// The picture that the editor has the shown camera display: a template, a recent NG frame or an archived picture.
#pragma once

#include "core/monitorstate.h"

class CameraStation;

class EditorPictures {
public:
    explicit EditorPictures(EditorState& editor) : m_editor(editor) {}

    // The first picture of the source in force, for the editor's detection.
    void showFirst(CameraStation& station);
    // The next (1) or the previous (-1) one, going round.
    void step(CameraStation& station, int step);

private:
    void showTemplate(CameraStation& station, int slot);
    void GetTempTIme(CameraStation& station, int slot);
    void LoadPic(int camera, int index);

    EditorState& m_editor;
};
