/*
 * Builds the column of buttons and combo boxes and shows those that fit the current page. The
 * constructor creates all of them once; showPage then turns source, editing and alarm into a
 * single page bit and shows the buttons whose mask contains it. The class does not act on a press
 * itself: DrawROIWidget connects the controls and calls showPage after a change.
 */
#include "mainwindow/editor/editorcolumn.h"

#include "cameras/station/detectionname.h"
#include "core/fonts.h"
#include "core/globals.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/combobox.h"
#include "uikit/screenfit.h"

#include <QVBoxLayout>

namespace {

// One bit for each page, so that a button can name all its pages in one mask. The last two are
// groups for the table below, not pages of their own.
enum PageBit : unsigned {
    Browsing = 1 << 0,
    BrowsingInAlarm = 1 << 1,
    EditingRegions = 1 << 2,
    Live = 1 << 3,
    Release = 1 << 4,
    RecentNg = 1 << 5,
    Records = 1 << 6,

    Templates = Browsing | BrowsingInAlarm,
    Pictures = Templates | RecentNg | Records,
};

struct PageButton {
    Text name;
    unsigned pages;
};

// From the top, below the combo boxes.
constexpr PageButton pageButtons[] = {
    {Text::EndSettings, Pictures | EditingRegions | Live},
    {Text::ChangeArea, Templates | EditingRegions},
    {Text::DrawRectangle, EditingRegions},
    {Text::DrawCircle, EditingRegions},
    {Text::DrawPolygon, EditingRegions},
    {Text::DrawFreehand, EditingRegions},
    {Text::CopyCurrent, EditingRegions},
    {Text::DeleteThisRegion, EditingRegions},
    {Text::DeleteAllRegions, EditingRegions},
    {Text::SkipDetection, Release},
    {Text::Redetect, Release},
    {Text::Help, Release},
    {Text::LiveOrTemplate, Release | BrowsingInAlarm},
    {Text::PreviousPicture, Pictures},
    {Text::NextPicture, Pictures},
    {Text::DeleteTemplate, Templates},
    {Text::AddAsTemplate, Release | RecentNg},
};

PageBit bitOf(const EditorColumn::Page& page)
{
    switch (page.source) {
    // Editing wins over the alarm: the drawing tools stay the same whether or not the machine is
    // held.
    case ImageSource::Template: return page.editingRegions ? EditingRegions : page.inAlarm ? BrowsingInAlarm : Browsing;
    case ImageSource::Live: return page.inAlarm ? Release : Live;
    case ImageSource::RecentNg: return RecentNg;
    default: return Records;
    }
}

QSize itemSize()
{
    return fitted(QSize(240, 81), QSize(120, 45));
}

QStringList cameraNames()
{
    QStringList names;
    for (int camera = 0; camera < numCamera; ++camera)
        names << text(Text::CameraNumber).arg(camera + 1);
    // This entry gets the index numCamera, which SlotChangeCamera passes on as the view of all
    // cameras. A single camera needs no such choice.
    if (numCamera > 1)
        names << text(Text::AllCameras);
    return names;
}

} // namespace

EditorColumn::EditorColumn(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(1);
    column->setContentsMargins({});
    // Lets the column shrink and grow with the buttons that are visible.
    column->setSizeConstraint(QLayout::SetFixedSize);

    addButton(Text::DisplaySwitch);
    // DrawROIWidget casts the index straight to ImageSource and back, so these items have to keep
    // the order of that enum.
    m_sourceCombo = addCombo({text(Text::Template), text(Text::LiveImage), text(Text::RecentNg), text(Text::OkRecord),
                              text(Text::NgRecord)});
    m_cameraCombo = addCombo(cameraNames());
    m_detectionCombo = addCombo({});
    for (const PageButton& entry : pageButtons)
        addButton(entry.name);

    listDetections(gDNum);
    hide();
}

void EditorColumn::listDetections(int count)
{
    // Clearing and refilling change the current index, which would otherwise run SlotChangeDetect
    // in the middle of the rebuild.
    const QSignalBlocker blocker(m_detectionCombo);
    m_detectionCombo->clear();
    for (int detection = 0; detection < count; ++detection)
        m_detectionCombo->addItem(text(Text::DetectionItem).arg(detectionName(detection)));
}

void EditorColumn::showPage(const Page& page, bool atLeft)
{
    m_cameraCombo->setVisible(numCamera > 1);
    m_detectionCombo->setVisible(page.source != ImageSource::Live);
    // Live in an alarm gives Release, which leaves five buttons: skip, redetect, help, live or
    // template, and add. DisplaySwitch is not in the table and is never hidden here.
    for (const PageButton& entry : pageButtons)
        button(entry.name).setVisible((entry.pages & bitOf(page)) != 0);

    const bool templates = page.source == ImageSource::Template;
    button(Text::ChangeArea).setText(text(page.editingRegions ? Text::ViewTemplate : Text::ChangeArea));
    button(Text::PreviousPicture).setText(text(templates ? Text::PreviousTemplate : Text::PreviousPicture));
    button(Text::NextPicture).setText(text(templates ? Text::NextTemplate : Text::NextPicture));

    move(atLeft ? 0 : gShowW - fitted(240, 130), 0);
}

void EditorColumn::showChoice(ComboBox& combo, int index)
{
    // Lets code set the box without starting the slot that a choice by the operator would start.
    const QSignalBlocker blocker(combo);
    combo.setCurrentIndex(index);
}

void EditorColumn::addButton(Text name)
{
    auto* button = new ColorButton(text(name), this, ButtonStyle::Large);
    button->setFixedSize(itemSize());
    layout()->addWidget(button);
    // The key stays the name given here even when showPage changes the label, so the button is
    // still found by it.
    m_buttons[name] = button;
}

ComboBox* EditorColumn::addCombo(const QStringList& items)
{
    auto* combo = new ComboBox(this);
    combo->setFixedSize(itemSize());
    combo->setFont(screenFont(fitted(33, 16)));
    combo->setItemHeight(itemSize().height());
    combo->addItems(items);
    layout()->addWidget(combo);
    return combo;
}
