/*
 * Switches between the drawing tools, and copies, deletes or generates regions on the view shown
 * alone. The tool in hand is kept in the shared editor state, where the view can end it too.
 * putDown is the common starting point: a new tool is set only after it has cleared the old one.
 */
#include "mainwindow/editor/regiontools.h"

#include "cameras/station/camerastation.h"
#include "cameras/view/cammerwidget.h"
#include "core/texts.h"
#include "core/wizardpara.h"
#include "mainwindow/editor/automaticregion.h"
#include "mainwindow/screens/cameraviews.h"
#include "uikit/globalboxes.h"

#include <QAbstractButton>

RegionTools::RegionTools(const EditorContext& context, QAbstractButton& polygonButton)
    : m_context(context), m_editor(context.state.editor), m_polygonButton(polygonButton)
{
}

void RegionTools::SlotDrawPloygn()
{
    CammerWidget* view = editedView();
    if (!view)
        return;
    if (m_editor.drawingMode != DrawingMode::Polygon) {
        takeUp(DrawingMode::Polygon);
        // Comes after takeUp, whose putDown sets the caption back to that for drawing.
        m_polygonButton.setText(text(Text::EndPolygon));
        return;
    }

    m_editor.freeHand = false;
    view->SavePolygon();
    // The mode was Polygon on the way in, so Off means that SavePolygon has ended it. Otherwise
    // the tool stays in hand and the button keeps its caption.
    if (m_editor.drawingMode == DrawingMode::Off)
        putDown();
    view->update();
}

void RegionTools::SlotCopyArea()
{
    if (!editedView())
        return;
    putDown();
    m_editor.copyPending = true;
}

void RegionTools::SlotDeleteROI()
{
    CammerWidget* view = editedView();
    if (view && !view->hasSelectedRegion())
        warn(text(Text::NoRegionSelected));
    else if (view && confirm(text(Text::AskDeleteRegion)))
        view->DeleteROI();
}

void RegionTools::SlotDeleteAllROI()
{
    m_editor.copyPending = false;
    if (CammerWidget* view = editedView(); view && confirm(text(Text::AskDeleteAllRegions)))
        view->deleteAllRegions();
}

void RegionTools::putDown()
{
    m_editor.copyPending = false;
    m_editor.freeHand = false;
    m_editor.drawingMode = DrawingMode::Off;
    m_polygonButton.setText(text(Text::DrawPolygon));
}

void RegionTools::offerAutomaticRegion()
{
    CammerWidget* view = m_context.views.shownAlone();
    // The question stands last, so the operator is asked only if a region could be put in.
    if (view && gpWPara->isOn(Word::AutoGenerateRegion) &&
        view->station().data().editStore.regionCount(m_editor.detection) == 0 && confirm(text(Text::AskGenerateArea)))
        AutogenerationRegion(*view, m_editor.detection);
}

void RegionTools::takeUp(DrawingMode mode, bool freeHand)
{
    CammerWidget* view = editedView();
    if (!view)
        return;
    putDown();
    view->DeselectROI();
    view->ShowHideROIPara();
    m_editor.drawingMode = mode;
    m_editor.freeHand = freeHand;
}

void RegionTools::AutogenerationRegion(CammerWidget& view, int detection)
{
    StationData& data = view.station().data();
    const std::optional<Region> region =
        regionAroundPart(data.templates[productDetection].front(), data.templates[mouldDetection].front());
    // Without a result, the selection and the regions stay as they were.
    if (!region)
        return;
    view.DeselectROI();
    data.editStore.regions[detection] = {*region};
    view.ShowHideROIPara();
}

CammerWidget* RegionTools::editedView() const
{
    return gSource == ImageSource::Template ? m_context.views.shownAlone() : nullptr;
}

bool RegionTools::confirm(const QString& question) const
{
    // Events go on while the box is open, so the source and the view are noted before it. As a yes
    // counts only if both are unchanged, callers can go on using the view they fetched earlier.
    const ImageSource source = gSource;
    const CammerWidget* view = m_context.views.shownAlone();
    return ask(question) && gSource == source && m_context.views.shownAlone() == view;
}
