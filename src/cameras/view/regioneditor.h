// What can be done to the regions of the editor's detection in one station's edit store: selecting, adding, copying,
// deleting and moving. It knows nothing of fingers or buttons. Points are in view coordinates.
#pragma once

#include "core/monitorstate.h"
#include "inspection/region.h"

#include <optional>
#include <vector>

class CameraStation;

// What the move buttons move, and whether the parameter controls show.
enum class MoveMode { SelectedWithControls = 0, Selected = 1, All = 2 };

// The points that the step buttons move. Those of a polygon are its vertex indices.
namespace editpoint {
enum OfRectangle : int { TopLeft, BottomRight, RectangleCount };
enum OfCircle : int { InnerRadius, OuterRadius, Centre, CircleCount };
} // namespace editpoint

// A step button moves a point or, if the edit point is a radius, changes that.
struct EditStep {
    QPoint shift;
    int radiusChange = 0;
};

class RegionEditor {
public:
    RegionEditor(CameraStation& station, const EditorState& state) : m_station(station), m_state(state) {}

    int detection() const { return m_state.detection; }
    bool isEmpty() const { return regions().empty(); }
    bool isFull() const { return regions().size() >= maxRegions; }

    std::optional<int> selection() const;
    // Null without a selection.
    Region* selected() const;
    // Makes the first region that is flagged as selected the selection, as a generated region is. False for none.
    bool GetSelectedRect();
    // Selects the first region under the point.
    bool PtInRect(QPoint point);
    // Whether the point is on the selected region; on any region.
    bool PtInRegion(QPoint point) const;
    bool PtInRectMove(QPoint point) const;
    // Selects the next region under the point of the last pick.
    bool selectNext();
    void deselect();
    // The same, but a copy will still be made of that region.
    void leaveSelection();

    // These two need room for another region, and select the new one.
    void add(Region::Shape shape);
    void copyTo(QPoint point);
    void removeSelected();
    void removeAll();

    // These two leave the mask behind until rebuildSelected(). A polygon that would leave the screen stays: false.
    bool shiftSelected(QPoint shift);
    void resizeSelected(int handle, QPoint from, QPoint to);
    void rebuildSelected();

    // Moves the selected region, or all in turn, up to the first polygon that can't go further.
    void move(QPoint shift);
    void step(const EditStep& step);

    int editPoint() const { return m_editPoint; }
    bool editsRadius() const;
    void nextEditPoint();
    MoveMode moveMode() const { return m_moveMode; }
    void nextMoveMode();
    // Back to the first edit point and move mode.
    void resetModes();

private:
    std::vector<Region>& regions() const;
    int count() const { return static_cast<int>(regions().size()); }
    bool selectFirstUnder(QPoint point, int start);
    void select(int index);
    void append(Region region, int cavityOutput);

    CameraStation& m_station;
    const EditorState& m_state;
    std::optional<int> m_selection;
    std::optional<int> m_previousSelection;
    QPoint m_pickPoint;
    int m_editPoint = 0;
    MoveMode m_moveMode = MoveMode::SelectedWithControls;
};
