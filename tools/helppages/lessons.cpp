/*
 * Makes the pages of the help by working the running monitor through a Setter and taking a
 * screenshot at each stop. Each lesson brings the monitor to a state, then returns a HelpPage with
 * the picture, the places to frame in that same state and the texts in both languages.
 * goThroughSetUp runs the lessons in order, with runIntoAlarm between sensitivity and releasing. A
 * lesson may leave the mould open, a settings page showing or an alarm standing for the next one,
 * so a change to its last steps has to be matched in the lesson that follows.
 */
#include "helppages/lessons.h"

#include "core/credentials.h"
#include "helppages/setter.h"
#include "settings/pages/settingspages.h"
#include "support/finger.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/edit.h"
#include "uikit/controls/slider.h"

namespace {

// runIntoAlarm passes it to eject to raise the alarm, releasing frames it, and records waits for a
// failure on its camera, so all three have to share it.
constexpr Setter::Cavity stuckCavity{0, 1};

// What the monitor paints itself, rather than showing a widget for it.
constexpr QRect headline(0, 0, 560, 52);
// Like the rectangles around it, noted by hand in screen pixels. No widget carries them along, so
// they need changing whenever the monitor paints these things elsewhere.
constexpr QRect inputLamps(10, 990, 214, 90);
constexpr QRect outputLamps(325, 990, 214, 90);
constexpr QRect sizeLegend(0, 990, 200, 90);
constexpr QRect recordCaption(0, 0, 1620, 52);

// The captions take the places of %1, %2 and so on, so that the help always calls a control what the screen calls it.
Phrase naming(Phrase phrase, std::initializer_list<Text> captions)
{
    // Each call of arg fills the lowest marker still left, wherever it stands, so captions go by
    // number and not by position. That lets a translation change the order: in the Chinese note of
    // records, %3 stands before %2 and still gets the third caption. Both languages must use the
    // same markers, and no caption may contain one, or the next round would fill that too.
    for (const Text caption : captions) {
        phrase.english = phrase.english.arg('<' + text(caption, Language::English).trimmed() + '>');
        phrase.chinese = phrase.chinese.arg('<' + text(caption, Language::SimplifiedChinese).trimmed() + '>');
    }
    return phrase;
}

// For a button, whose caption is %1.
CallOut button(Setter& setter, Text caption, const Phrase& phrase, Qt::Edge numberAt = Qt::LeftEdge)
{
    // One caption both finds the button and fills the text, so the frame and the words cannot
    // part.
    return {setter.placeOf(caption), naming(phrase, {caption}), numberAt};
}

// A template because the keys differ in kind: a Word, a Role, or Word::Delay with a detection
// added. The page that holds the control must be showing, or its place would not fit the
// screenshot.
template <typename WordOrRole>
QRect setting(Setter& setter, WordOrRole key)
{
    return setter.placeOf(setter.screens().settings.pages().find<QWidget>(key));
}

HelpPage wiring(Setter& setter)
{
    setter.openMenu();
    setter.openMould();
    // Braced values are evaluated from left to right, so the screenshot comes first and the places
    // are then measured in the same state, as nothing is tapped in between. Two places joined with
    // | give the smallest rectangle around both, so that a single frame covers them.
    return {{"Wiring and the lamps", "接线与指示灯"},
            setter.screenshot(),
            {{inputLamps,
              naming({"Inputs 1 to 3: mould fully open (%1), safety door (%2), ejector back (%3).",
                      "输入 1 至 3：%1、%2、%3。"},
                     {Text::IoMouldOpen, Text::IoSafetyDoor, Text::IoEjectorBack}),
              Qt::TopEdge},
             {outputLamps,
              naming({"Outputs 1 to 3. Lit means: clamping is prohibited (%1), ejection is prohibited "
                      "(%2), alarm (%3).",
                      "输出 1 至 3。灯亮表示：禁止%1、禁止%2、正在%3。"},
                     {Text::IoClamp, Text::IoEjector, Text::IoAlarm}),
              Qt::TopEdge},
             {setter.placeOf(Text::MultiScreen) | setter.placeOf(Text::Help),
              naming({"Touch a camera's picture to see it alone, with this menu. %1 shows all cameras again.",
                      "点击相机画面可单独显示该相机，并打开此菜单。按%1返回全部相机。"},
                     {Text::MultiScreen})}},
            {"Move the machine by hand and watch each input lamp follow. Before the first shot, make sure that the "
             "mould cannot close while output 1 is lit.",
             "手动操作注塑机，确认每个输入灯随之亮灭。投产前务必确认：输出 1 灯亮时，机器不能合模。"}};
}

HelpPage exposure(Setter& setter)
{
    // Ends the cycle that wiring began by opening the mould. The settings are entered only once
    // the monitor waits again.
    setter.eject();
    setter.await(DisplayState::Waiting);
    setter.tap(Text::SystemParameters);
    setter.tap(Text::CameraParameters);
    // The page is left in the simple display; delays begins by pressing FullDisplay, the button
    // framed below.
    setter.tap(Text::SimpleDisplay);
    return {
        {"Exposure", "曝光"},
        setter.screenshot(),
        {{setting(setter, Word::Exposure), naming({"Set %1 so that the cavities are clear and no steel is pure white.",
                                                   "调节%1，使模腔清晰，且钢面不过曝发白。"},
                                                  {Text::Exposure})},
         {setting(setter, Word::Gain), naming({"Raise %1 only if the picture is still too dark: it adds noise.",
                                               "画面仍然太暗时才提高%1，它会增加噪点。"},
                                              {Text::Gain})},
         button(setter, Text::SwitchCamera, {"%1 goes on to the next camera.", "按%1设置下一个相机。"}, Qt::RightEdge),
         {setter.placeOf(Text::FullDisplay),
          naming({"%1 brings the whole page back; %2 there saves.", "按%1回到完整页面，再按%2保存。"},
                 {Text::FullDisplay, Text::Confirm}),
          Qt::TopEdge}},
        naming({"To get here: %1, %2, %3. Open the mould, then aim and focus each camera. After any change of "
                "camera, light or exposure, sample again.",
                "进入方法：%1 → %2 → %3。先开模，再对准各相机并调焦。相机、光源或曝光改变后，必须重新取样。"},
               {Text::SystemParameters, Text::CameraParameters, Text::SimpleDisplay})};
}

HelpPage delays(Setter& setter)
{
    setter.tap(Text::FullDisplay);
    setter.tap(Text::SystemParametersPage);
    // Both delays go by Word::Delay and are told apart by the detection added to it, which must
    // match the caption in the text.
    return {{"Delays", "延时"},
            setter.screenshot(),
            {{setting(setter, Word::Delay + productDetection),
              naming({"%1: from mould open to the picture of the parts.", "%1：从开模到位到拍摄产品的时间。"},
                     {Text::ProductDelay})},
             {setting(setter, Word::Delay + mouldDetection),
              naming({"%1: the wait for the picture of the empty mould. The parts must have fallen clear.",
                      "%1：拍摄空模腔前的等待时间，此时产品必须已完全脱落。"},
                     {Text::MouldDelay})},
             {setting(setter, Word::SemiAutomatic),
              naming({"With %1 that wait starts when the ejector is back; without, after the first picture.",
                      "勾选%1时，从顶针退回开始计时；不勾选时，从产品拍照后开始计时。"},
                     {Text::SemiAutomatic}),
              Qt::TopEdge},
             {setting(setter, Word::MouldRedetections),
              naming({"%1: how often an NG mould is looked at again before the alarm.",
                      "%1：模腔 NG 后，报警前自动重检的次数。"},
                     {Text::RedetectMould})}},
            naming({"Every delay is added to every cycle: make it just long enough for the mould to stand still. %1 "
                    "saves.",
                    "延时会计入每个成型周期，只要足以让模具停稳即可。按%1保存。"},
                   {Text::Confirm})};
}

HelpPage sampling(Setter& setter)
{
    setter.tap(Text::Confirm);
    setter.openMenu();
    setter.tapAndAgree(Text::Resample);
    // Only half a cycle, so that the screenshot catches the sampling under way. The parts are
    // ejected at the start of regions.
    setter.openMould();
    return {{"Sampling the templates", "模板取样"},
            setter.screenshot(),
            {{setter.placeOf(Text::Resample),
              naming({"Press %1 and answer %2. The old templates are deleted.", "按%1并选择%2，原有模板将被删除。"},
                     {Text::Resample, Text::Yes})},
             {headline,
              naming({"The heading reads %1. Run one cycle of the machine.", "标题显示%1，让机器运行一个周期。"},
                     {Text::StateResampling}),
              Qt::RightEdge},
             {setter.placeOf({0, 0}) | setter.placeOf({0, 5}),
              {"The parts are photographed first, and then the empty mould. The editor opens by itself.",
               "系统先拍摄产品，再拍摄空模腔，随后自动打开区域设置。"}}},
            {"Every later cycle is compared with these two pictures. Look at both: all parts must be whole in the "
             "first, and the mould clean and empty in the second.",
             "以后每个周期都与这两张图像比较。请检查：第一张中产品必须完整，第二张中模腔必须干净、无残留。"}};
}

HelpPage regions(Setter& setter)
{
    // The second half of the cycle begun in sampling. The editor then opens by itself, so this
    // waits for it instead of tapping its way there.
    setter.eject();
    setter.await(DisplayState::Editing);
    setter.tap(Text::ChangeArea);
    // Cavity 4 is left without a region, and the call-out that explains dragging frames just that
    // one.
    for (const int cavity : {0, 1, 2, 3})
        setter.drawRegion({0, cavity});
    setter.tap(Text::DrawRectangle);

    DrawROIWidget& editor = setter.screens().editor;
    return {{"Drawing regions", "绘制检测区域"},
            setter.screenshot(),
            {{setter.placeOf(&editor.cameraCombo()) | setter.placeOf(&editor.detectionCombo()),
              naming({"Choose the camera, and %1 or %2: each has its own regions. Then press %3.",
                      "选择相机以及%1或%2检测（区域各自独立），再按%3。"},
                     {Text::Product, Text::Mould, Text::ChangeArea})},
             {setter.placeOf(Text::DrawRectangle) | setter.placeOf(Text::DrawFreehand),
              {"Choose a shape.", "选择一种形状。"}},
             {setter.placeOf({0, 4}),
              {"Drag over a cavity, with a little steel around it. For a polygon, touch each corner.",
               "在模腔上拖动，四周略留余量。画多边形时依次点击各顶点。"}},
             button(setter, Text::EndSettings, {"%1 saves, and detection starts.", "按%1保存，并开始检测。"})},
            naming({"Only what lies in a region is inspected: a detection without regions is always OK. To come back "
                    "here later, press %1 in the menu.",
                    "只有区域内的部分才会被检测，没有区域的检测始终为 OK。以后可按菜单中的%1回到此画面。"},
                   {Text::AreaSettings})};
}

HelpPage sensitivity(Setter& setter)
{
    const Setter::Cavity cavity{0, 1};
    setter.drawAllRegions();
    finger::choose(&setter.screens().editor.cameraCombo(), cavity.camera);
    finger::tap(setter.view(cavity.camera), setter.placeOf(cavity).center());

    // Looked up after the tap has selected the region. The sliders are matched by object name,
    // which has to equal the caption. For an empty list, value(0) yields a null pointer, where
    // first() would be undefined.
    const QList<Slider*> sliders = setter.view(cavity.camera)->findChildren<Slider*>(text(Text::Sensitivity));
    // The sample label in the note is put in brackets by hand, so it takes the colour of a caption
    // without being one. In the Chinese note, the marker is split between two literals. They are
    // joined before naming sees them, so the percent sign must stay at the very end of one and the
    // digit at the very start of the next.
    return {
        {"Sensitivity", "灵敏度"},
        setter.screenshot(),
        {{setter.placeOf(cavity).adjusted(-12, -12, 12, -8),
          {"Touch a region to select it. Drag it to move it, or a corner to size it.",
           "点击区域将其选中。拖动区域可移动，拖动角点可改变大小。"}},
         {setter.placeOf(sliders.value(0)),
          naming({"%1 is the difference in grey that is let pass. A smaller number finds fainter remains; a larger "
                  "one gives fewer false alarms.",
                  "%1是允许的灰度差。数值越小，越能发现细微残留；数值越大，误报越少。"},
                 {Text::Sensitivity})},
         {sizeLegend,
          naming({"Specks below %1 are ignored, and more than %2 is NG. Both are set in %3.",
                  "小于%1的斑点被忽略，超过%2即为 NG。两者在%3中设置。"},
                 {Text::FilterSize, Text::AlarmArea, Text::SystemParameters}),
          Qt::TopEdge}},
        naming(
            {"A label such as <2: 100 / 0> gives the region's number, its limit and the area last found. To try the "
             "setting out, put the machine in manual, lay a part in the open mould and press %1: the alarm must come.",
             "区域标签（如 <2: 100 / "
             "0>）依次为编号、报警面积和实测面积。验证方法：将注塑机切到手动，在打开的模具中放一个产品，按%"
             "1，系统必须报警。"},
            {Text::MouldSnapshot})};
}

// Starts from the editor with the regions drawn, as sensitivity leaves it, and ends with an alarm
// standing and all cameras on the screen. The regions are needed: a detection without any is
// always OK, and the wait for the alarm would be in vain.
void runIntoAlarm(Setter& setter)
{
    constexpr int goodCycles = 5;
    setter.tapAndAgree(Text::EndSettings);
    setter.await(DisplayState::Waiting);
    setter.tap(Text::MultiScreen);
    for (int cycle = 0; cycle < goodCycles; ++cycle) {
        setter.openMould();
        setter.eject();
    }
    setter.openMould();
    setter.eject(stuckCavity);
    setter.await(DisplayState::Alarm);
    // The marks have to be there before the showpiece is taken. The flag is false here, with all
    // cameras shown, and true in releasing, where one has been chosen.
    setter.awaitAlarmMarks(stuckCavity, false);
}

HelpPage releasing(Setter& setter)
{
    // Goes from all cameras to the one concerned, hence the second wait for the marks. The alarm
    // is only photographed here; records releases it.
    finger::choose(&setter.screens().editor.cameraCombo(), stuckCavity.camera);
    setter.awaitAlarmMarks(stuckCavity, true);
    return {
        {"Releasing an alarm", "解除报警"},
        setter.screenshot(),
        {{setter.placeOf(stuckCavity).adjusted(-12, -40, 12, 12),
          {"The machine is held. Red shows what differs from the template.", "机器已被停止，红色表示与模板不同之处。"}},
         button(setter, Text::Redetect,
                {"A real fault: open the safety door, clear the mould, and press %1.",
                 "确有异常：打开安全门，清理模具后按%1。"}),
         button(setter, Text::AddAsTemplate,
                {"A false alarm: choose that camera and press %1. Such a picture is good from now on.",
                 "属于误报：选择该相机后按%1，今后此类图像判为合格。"}),
         button(setter, Text::SkipDetection,
                {"%1 lets this one cycle pass unchecked.", "按%1则本周期不经检测直接放行。"})},
        naming({"Look into the mould first! %1 and %2 let it close on whatever is in it, and a part that gets into "
                "a template will not be found again.",
                "请先查看模具！按%1或%2后，无论模内有无异物都会允许合模；残留产品一旦加入模板，以后将无法检出。"},
               {Text::AddAsTemplate, Text::SkipDetection})};
}

HelpPage records(Setter& setter)
{
    DrawROIWidget& editor = setter.screens().editor;
    // Has to come before Redetect, or the part would still be in the mould when it is looked at
    // again.
    setter.clearMould();
    setter.tap(Text::Redetect);
    Setter::require([] { return gFailNum[stuckCavity.camera] > 0; });
    setter.await(DisplayState::Waiting);
    setter.openMenu(stuckCavity.camera);
    setter.tap(Text::AreaSettings);
    finger::choose(&editor.detectionCombo(), mouldDetection);
    // Going to Live and back within the condition has the NG records chosen afresh each time it is
    // evaluated. It ends on NgRecord, which the screenshot needs.
    Setter::require([&] {
        finger::choose(&editor.sourceCombo(), static_cast<int>(ImageSource::Live));
        finger::choose(&editor.sourceCombo(), static_cast<int>(ImageSource::NgRecord));
        return gpWin->monitorState().editor.record.count == 2; // The alarm's picture, and that of the re-detection.
    });
    // Needs the second picture, hence the count of 2 above. Leafing starts with the newest, so one
    // step on leads back from the re-detection to the alarm.
    setter.tap(Text::NextPicture);
    return {{"Looking back", "查看记录"},
            setter.screenshot(),
            {{setter.placeOf(&editor.sourceCombo()), naming({"In %1, choose %2 or %3.", "在%1中选择%2或%3。"},
                                                            {Text::AreaSettings, Text::NgRecord, Text::OkRecord})},
             {setter.placeOf(&editor.cameraCombo()) | setter.placeOf(&editor.detectionCombo()),
              {"Choose the camera and the detection.", "选择相机和检测。"}},
             {setter.placeOf(Text::PreviousPicture) | setter.placeOf(Text::NextPicture),
              {"Leaf through the pictures, from the newest on.", "从最新一张开始逐张翻看。"}},
             {recordCaption,
              {"When it was taken. The stamp below tells how the alarm was released.",
               "拍摄时间。下方的标记说明报警是如何解除的。"},
              Qt::RightEdge}},
            naming({"In the menu, %1 counts OK and NG by the hour. %2, under %3, lists the alarms and changes.",
                    "菜单中的%1按小时统计 OK 与 NG。%3中的%2列出报警和修改记录。"},
                   {Text::Statistics, Text::OperationRecord, Text::AdvancedParameters})};
}

HelpPage groups(Setter& setter)
{
    setter.tap(Text::EndSettings);
    setter.tap(Text::SystemParameters);
    // Arranged before the tap that brings up the question, which would otherwise find no answer
    // ready.
    setter.boxes().willLogIn(serviceAccessCode());
    setter.tap(Text::AdvancedParameters);
    // Typed in for the screenshot only: Backup is not pressed, so this lesson saves no group.
    setter.screens().settings.pages().find<Edit>(Role::GroupName)->setText("lid_6");
    return {{"A group for each mould", "每套模具一个参数组"},
            setter.screenshot(),
            {{setting(setter, Role::GroupName) | setting(setter, Role::GroupBackup),
              naming({"Type the mould's name and press %1. Settings, regions and templates are kept under it.",
                      "输入模具名称后按%1，参数、区域和模板都保存在该名称下。"},
                     {Text::Backup})},
             {setting(setter, Role::GroupList) | setting(setter, Role::GroupRestore),
              naming({"When that mould is back, choose it and press %1. The monitor restarts.",
                      "再次使用该模具时，选中它并按%1，系统将重新启动。"},
                     {Text::Restore})},
             {setting(setter, Role::Export),
              naming({"%1 copies groups and records to a USB stick.", "按%1将参数组和记录复制到 U 盘。"},
                     {Text::ExportData})}},
            naming({"To get here: %1, %2, and the advanced password. If a camera has been moved since the backup, "
                    "sample again and check the regions.",
                    "进入方法：%1 → %2，需输入高级密码。如果备份后相机被移动过，请重新取样并检查区域。"},
                   {Text::SystemParameters, Text::AdvancedParameters})};
}

} // namespace

// Each lesson goes on from where the one before has left the monitor.
Lessons goThroughSetUp(Setter& setter)
{
    Lessons lessons;
    // The list sets both the order of the pages and the order of the work. Its functions must
    // share one signature, since the loop holds them in a single type.
    for (const auto lesson : {wiring, exposure, delays, sampling, regions, sensitivity})
        lessons.pages.push_back(lesson(setter));

    runIntoAlarm(setter);
    // Taken now, because releasing goes over to a single camera and records then clears the alarm.
    lessons.showpiece = setter.screenshot();

    // Six pages stand at 0 to 5, so releasing becomes page 6, counted from 0, and alarmHelpPage
    // has to be that number. A lesson added or dropped above calls for a change there too.
    Setter::require([&] { return lessons.pages.size() == alarmHelpPage; });
    for (const auto lesson : {releasing, records, groups})
        lessons.pages.push_back(lesson(setter));
    return lessons;
}
