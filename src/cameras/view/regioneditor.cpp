/*
 * Edits the region list of the current detection in the station's edit store and tracks which
 * region is selected. The selection lives twice, as an index here and as a flag on the region, and
 * counts only while both agree; GetSelectedRect() takes the index over from the flag. Methods that
 * act on the selected region do nothing without one. Shape changes need a rebuild before the mask
 * fits again: append(), move() and step() do it themselves, while a drag needs rebuildSelected()
 * at its end.
 */
#include "cameras/view/regioneditor.h"

#include "cameras/station/camerastation.h"
#include "cameras/view/regionfunctions.h"
#include "cameras/view/shapeedits.h"
#include "inspection/shapes/geometry.h"

namespace {

bool isUnder(const Region& region, QPoint point)
{
    int found = handle::None;
    return region.Contains(point) || region.PtInCtrl(point, &found);
}

void stepRectangle(ClustomRect& rectangle, int corner, QPoint shift)
{
    QRect& rect = rectangle.viewRect;
    if (corner == editpoint::BottomRight)
        rect.setBottomRight(rect.bottomRight() + shift);
    else
        rect.setTopLeft(rect.topLeft() + shift);
    clampEdges(rectangle);
}

void stepCircle(Circle& circle, int point, const EditStep& step)
{
    // The step holds both kinds of change, and the point decides which applies. An outer radius of
    // 5 stepped by -10 is held at 1 here.
    if (point == editpoint::Centre)
        circle.centre += step.shift;
    else if (point == editpoint::OuterRadius)
        circle.radius = std::max(1, circle.radius + step.radiusChange);
    else
        circle.innerRadius += step.radiusChange;
    clampEdges(circle);
}

int editPointCount(const Region& region)
{
    if (region.polygon())
        return region.polygon()->vertices.size();
    return region.circle() ? int{editpoint::CircleCount} : int{editpoint::RectangleCount};
}

} // namespace

std::vector<Region>& RegionEditor::regions() const
{
    return m_station.data().editStore.regions[detection()];
}

// The editor screen replaces the store and changes the detection behind our back, so the index is never trusted.
std::optional<int> RegionEditor::selection() const
{
    const bool valid = m_selection && *m_selection < count() && regions()[*m_selection].IsSelected();
    return valid ? m_selection : std::nullopt;
}

Region* RegionEditor::selected() const
{
    return selection() ? &regions()[*m_selection] : nullptr;
}

bool RegionEditor::GetSelectedRect()
{
    // On failure the old index may stay, since selection() rejects it once no region is flagged.
    // The edit point is untouched too, so this can run on every finger move.
    const auto flagged = std::find_if(regions().begin(), regions().end(), std::mem_fn(&Region::IsSelected));
    if (flagged == regions().end())
        return false;
    m_selection = static_cast<int>(flagged - regions().begin());
    return true;
}

bool RegionEditor::PtInRect(QPoint point)
{
    // Starting at the current selection lets it keep the pick where regions overlap.
    if (!selectFirstUnder(point, selection().value_or(0)))
        return false;
    m_pickPoint = point;
    return true;
}

bool RegionEditor::PtInRegion(QPoint point) const
{
    return selected() && isUnder(*selected(), point);
}

bool RegionEditor::PtInRectMove(QPoint point) const
{
    return std::any_of(regions().begin(), regions().end(),
                       [&](const Region& region) { return isUnder(region, point); });
}

bool RegionEditor::selectNext()
{
    return selectFirstUnder(m_pickPoint, selection().value_or(-1) + 1);
}

// Tries each region once, from start and round the end. With three regions and the last selected,
// selectNext() starts at 3, so 0, 1 and 2 are tried in turn and the selected one comes last.
bool RegionEditor::selectFirstUnder(QPoint point, int start)
{
    for (int tried = 0; tried < count(); ++tried) {
        const int index = (start + tried) % count();
        if (isUnder(regions()[index], point)) {
            select(index);
            return true;
        }
    }
    return false;
}

void RegionEditor::select(int index)
{
    deselect();
    regions()[index].SetSelected(true);
    m_selection = index;
    // Edit points are numbered by shape, so the old number could mean nothing on this region.
    m_editPoint = 0;
}

void RegionEditor::leaveSelection()
{
    // Read before deselect() clears it; copyTo() falls back on it.
    m_previousSelection = selection();
    deselect();
}

void RegionEditor::deselect()
{
    m_selection.reset();
    for (Region& region : regions())
        region.SetSelected(false);
}

void RegionEditor::add(Region::Shape shape)
{
    Region region;
    if (isEmpty())
        giveFirstFunction(region, m_station.camera().isThermal());
    else
        region = regions().back();
    // A copied neighbour brings its function and parameters along, so only its shape is replaced.
    region.shape = std::move(shape);
    append(std::move(region), /*cavityOutput*/ 0);
}

void RegionEditor::copyTo(QPoint point)
{
    // The list must not be empty. Regions may have gone since the earlier selection: index 4 with
    // three regions left becomes 2.
    const int last = count() - 1;
    const int source = selection().value_or(std::min(m_previousSelection.value_or(last), last));
    Region copy = regions()[source];
    placeShape(copy, point);
    append(std::move(copy), m_station.data().editStore.cavityOutput[source]);
}

void RegionEditor::append(Region region, int cavityOutput)
{
    StationData& data = m_station.data();
    // Taken before push_back(), this is the new region's index, shared by the results and the
    // cavity outputs.
    const int index = count();
    region.rebuild(data.imageSize);
    regions().push_back(std::move(region));
    data.results[detection()][index].value = 0;
    if (detection() == productDetection)
        data.editStore.cavityOutput[index] = cavityOutput;
    select(index);
}

void RegionEditor::removeSelected()
{
    if (!selection())
        return;
    const int index = *m_selection;
    m_station.clearIgnorePoints(detection(), regions()[index].area());
    if (detection() == productDetection) {
        // The outputs run parallel to the regions, so those behind move up: 3, 5, 7 without index
        // 1 becomes 3, 7. It has to happen before erase(), as count() marks their end.
        const auto outputs = m_station.data().editStore.cavityOutput.begin();
        std::copy(outputs + index + 1, outputs + count(), outputs + index);
    }
    regions().erase(regions().begin() + index);
    m_selection.reset();
}

void RegionEditor::removeAll()
{
    regions().clear();
    m_selection.reset();
    m_station.clearIgnorePoints(detection());
}

bool RegionEditor::shiftSelected(QPoint shift)
{
    return selected() && shiftShape(*selected(), shift);
}

void RegionEditor::resizeSelected(int handle, QPoint from, QPoint to)
{
    if (Region* region = selected())
        dragHandle(*region, handle, from, to, viewScaleFor(m_station.imageSize()));
}

void RegionEditor::rebuildSelected()
{
    if (Region* region = selected())
        region->rebuild(m_station.imageSize());
}

void RegionEditor::move(QPoint shift)
{
    if (!selection())
        return;
    for (Region& region : regions()) {
        if (m_moveMode != MoveMode::All && &region != selected())
            continue;
        // Regions before this one have already moved and stay moved.
        if (!shiftShape(region, shift))
            return;
        region.rebuild(m_station.imageSize());
    }
}

void RegionEditor::step(const EditStep& step)
{
    Region* region = selected();
    if (!region)
        return;
    if (ClustomRect* rectangle = region->rectangle())
        stepRectangle(*rectangle, m_editPoint, step.shift);
    else if (Circle* circle = region->circle())
        stepCircle(*circle, m_editPoint, step);
    else if (RePolygon* polygon = region->polygon(); polygon && m_editPoint < polygon->vertices.size())
        polygon->vertices[m_editPoint] = keptOnScreen(polygon->vertices[m_editPoint] + step.shift);
    rebuildSelected();
}

bool RegionEditor::editsRadius() const
{
    return selected() && selected()->circle() && m_editPoint != editpoint::Centre;
}

void RegionEditor::nextEditPoint()
{
    if (selected())
        m_editPoint = m_editPoint + 1 < editPointCount(*selected()) ? m_editPoint + 1 : 0;
}

void RegionEditor::nextMoveMode()
{
    // The cast relies on consecutive enum values with All as the last.
    if (selection())
        m_moveMode = m_moveMode == MoveMode::All ? MoveMode::SelectedWithControls
                                                 : static_cast<MoveMode>(static_cast<int>(m_moveMode) + 1);
}

void RegionEditor::resetModes()
{
    m_editPoint = 0;
    m_moveMode = MoveMode::SelectedWithControls;
}
