// One camera view that fills the screen, on a real station, with an operator in front of it.
#pragma once

#include "cameras/station/camerastation.h"
#include "cameras/view/cammerwidget.h"
#include "core/globals.h"
#include "core/programfolder.h"
#include "support/touchfixture.h"

#include <QDir>

// Call open() first, then startEditing() if the test edits. Both may be repeated within a test,
// but references from edited() or live() end with the station they came from.
class ViewFixture : public TouchFixture {
protected:
    // A simulated camera has 1920 x 1080 pixels, so on the large screen view and image coordinates are the same.
    void open(const cameraInfo& info = {}, int slot = 0)
    {
        // With slot + 1 cameras, showing camera `slot` fills the view. A shown camera equal to
        // numCamera would mean the grid.
        numCamera = slot + 1;
        for (int detection = 0; detection < maxDetections; ++detection)
            QDir().mkpath(templateFolder(slot, detection));
        std::unique_ptr<CameraStation> opened = CameraStation::open(slot, info, state.cycle, {&operationLog});
        ASSERT_TRUE(opened);
        // Taken before the move below, which leaves `opened` empty.
        station = opened.get();
        view = std::make_unique<CammerWidget>(std::move(opened), state, nullptr);
        view->resize(gShowW, gShowH);
        state.view.shownCamera = slot;
        finger::showWindow(view.get());
    }

    // As the editor screen does when it shows the template.
    void startEditing()
    {
        gSource = ImageSource::Template;
        state.cycle.display = DisplayState::Editing;
        state.editor.detection = productDetection;
        station->BackMask();
        station->displayTemplate(productDetection, 0);
        // Lets the closing tap of a polygon store it at once, as SavePolygon() does when called
        // directly. The connection ends with the view, so it has to be made again after open().
        QObject::connect(view.get(), &CammerWidget::polygonClosed, view.get(), &CammerWidget::SavePolygon);
    }

    Region regionOf(Region::Shape shape, RegionFunction function = RegionFunction::Defect) const
    {
        Region region(std::move(shape), station->imageSize());
        region.function = function;
        return region;
    }

    static ClustomRect box(int x, int y, int width, int height) { return ClustomRect({x, y, width, height}); }

    // Follows the detection chosen in `state`, whereas live() uses the product detection unless
    // told otherwise.
    std::vector<Region>& edited() { return station->data().editStore.regions[state.editor.detection]; }
    std::vector<Region>& live(int detection = productDetection) { return station->data().liveStore.regions[detection]; }

    void enableOnly(std::initializer_list<Word> functions)
    {
        // Functions not listed are switched off: the count is 1 for a listed word and 0 for the
        // others.
        for (const Word word : {Word::DefectEnabled, Word::SpotEnabled, Word::IgnoreEnabled, Word::PositionEnabled,
                                Word::BlackAreaEnabled, Word::WhiteAreaEnabled, Word::WhiteCountEnabled,
                                Word::SimilarityEnabled, Word::TemperatureEnabled, Word::AngleCorrection})
            para[word] = std::count(functions.begin(), functions.end(), word);
    }

    std::unique_ptr<CammerWidget> view;
    // Only observes: the station was moved into the view and is valid no longer than the view.
    CameraStation* station = nullptr;
};

class EditingFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        open();
        startEditing();
    }

    void tap(QPoint position) { finger::tap(view.get(), position); }
    void drag(QPoint from, QPoint to) { finger::drag(view.get(), from, to); }
};

// The bounds are inclusive, as in QRect, and the area must lie within the image. Only exact colour
// matches count, so blended edge pixels are left out.
inline int countPixels(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    }
    return count;
}
