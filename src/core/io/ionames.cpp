/*
 * Fills gaName from one of three sources: the file name.txt, a fixed set for the function in
 * force, or the choices in the parameter record. The first two write eight names, inputs at 0 to 3
 * and outputs at 4 to 7. The Multi-detection names take all eighteen places, with the outputs from
 * 9 on, so a reader of gaName has to know which layout applies.
 */
#include "core/io/ionames.h"

#include "core/io/terminals.h"
#include "core/wizardpara.h"
#include "platform/files.h"

#include <QTextStream>

// The parameter record stores positions in this table, so moving or removing a row would rename
// inputs that are already chosen.
const std::array<IoName, 16> gInName{{
    {{"开模到位", "Mol op", "開模到位"}},
    {{"安全门关", "clo door", "安全門關"}},
    {{"安全门开", "op door", "安全門開"}},
    {{"顶针退", "Thim O", "頂針退"}},
    {{"顶针进", "Thim I", "頂針進"}},
    {{"开模阀", "Mol val", "開模閥"}},
    {{"机械手", "Manip", "機械手"}},
    {{"复位键", "Res but", "復位鍵"}},
    {{"滑块退", "Slid bac", "滑塊退"}},
    {{"机手上行", "Mac up", "機手上行"}},
    {{"中子A进", "Neu A I", "中子A進"}},
    {{"中子A退", "Neu A O", "中子A退"}},
    {{"中子B进", "Neu B I", "中子B進"}},
    {{"中子B退", "Neu B O", "中子B退"}},
    {{"中子C进", "Neu C I", "中子C進"}},
    {{"中子C退", "Neu C O", "中子C退"}},
}};

// Chosen by stored position too, so the order matters here as well.
const std::array<IoName, 14> gOutName{{
    {{"允许合模", "Al clam", "允許合模"}},
    {{"允许顶针", "Al thim", "允許頂針"}},
    {{"中子A进", "Neu A I", "中子A進"}},
    {{"中子A退", "Neu A O", "中子A退"}},
    {{"中子B进", "Neu B I", "中子B進"}},
    {{"中子B退", "Neu B O", "中子B退"}},
    {{"中子C进", "Neu C I", "中子C進"}},
    {{"中子C退", "Neu C O", "中子C退"}},
    {{"允许绞牙", "Al thread", "允許絞牙"}},
    {{"允许旋转", "Rot", "允許旋轉"}},
    {{"允许左移", "L shift", "允許左移"}},
    {{"允许右移", "R shift", "允許右移"}},
    {{"允许移模", "Mov mol", "允許移模"}},
    {{"机手动作", "Mac mov", "機手動作"}},
}};

std::array<QString, 18> gaName;

namespace {

constexpr int fixedNameCount = 8;
using FixedNames = std::array<Text, fixedNameCount>;

// In each of these sets the first four names are inputs and the last four are outputs.
constexpr FixedNames standardNames{Text::IoMouldOpen, Text::IoSafetyDoor, Text::IoEjectorBack, Text::IoReserve,
                                   Text::IoClamp,     Text::IoEjector,    Text::IoAlarm,       Text::IoReserve};
constexpr FixedNames twoColorNames{Text::IoMouldOpen, Text::IoSafetyDoor,    Text::IoLeftMould, Text::IoRightMould,
                                   Text::IoClamp,     Text::IoTransferMould, Text::IoAlarm,     Text::IoReserve};
constexpr FixedNames turntableNames{Text::IoShiftLeft,     Text::IoResetKey, Text::IoStartKey, Text::IoShiftRight,
                                    Text::IoTransferMould, Text::IoEjector,  Text::IoAlarm,    Text::IoReserve};

void useNames(const FixedNames& names)
{
    for (int index = 0; index < fixedNameCount; ++index)
        gaName[index] = text(names[index]);
}

void useLinesOf(const QByteArray& content)
{
    QTextStream lines(content);
    lines.setCodec("UTF-8");
    // If the file has fewer than eight lines, the remaining names become empty, as readLine
    // returns a null string at the end.
    for (int index = 0; index < fixedNameCount; ++index)
        gaName[index] = lines.readLine();
}

} // namespace

void loadIoNames(const WizardPara& para)
{
    // The file wins over the built-in sets and over the Multi-detection choices.
    if (const std::optional<QByteArray> content = platform::readFile("name.txt"))
        return useLinesOf(*content);

    switch (para.function()) {
    case SystemFunction::Standard:
    case SystemFunction::AutoParts: return useNames(standardNames);
    case SystemFunction::TwoColor: return useNames(twoColorNames);
    case SystemFunction::Turntable: return useNames(turntableNames);
    case SystemFunction::MultiDetection: return useMultiDetectionIoNames(para);
    }
}

void useMultiDetectionIoNames(const WizardPara& para)
{
    // The safety door and the alarm keep their names; the choices fill the terminals around them.
    for (int input = 0, choice = 0; input < Input::Count; ++input) {
        // The choice moves on only when it is used, so eight words serve nine inputs: input 0
        // takes word 0, input 1 is the door, input 2 takes word 1, and input 8 takes word 7.
        gaName[input] =
            input == Input::SafetyDoor ? text(Text::IoSafetyDoor) : gInName[para[Word::InputName + choice++]].text();
    }
    // Here the gap is at output 2, so output 3 takes word 2 and lands in gaName[12].
    for (int output = 0, choice = 0; output < Output::Count; ++output) {
        gaName[Input::Count + output] =
            output == Output::Alarm ? text(Text::IoAlarm) : gOutName[para[Word::OutputName + choice++]].text();
    }
}
