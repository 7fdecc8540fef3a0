/*
 * Composes the caption lines of a camera view, with one entry method for each kind of picture:
 * archived record, recent NG, template and live. Each entry picks its numbers from the scene and
 * hands finished strings to the one CaptionLayout, in an order that matters because a line can
 * push others aside. The small functions at the top keep places and letter sizes together, so that
 * lines in different modes agree.
 */
#include "cameras/view/statuslines.h"

#include "cameras/station/detectionname.h"
#include "uikit/screenfit.h"

namespace {

QPoint headlinePlace()
{
    return {5, fitted(40, 20)};
}

int headlineSize()
{
    return fitted(45, 20);
}

QPoint counterPlace()
{
    return fitted(QPoint(750, 40), QPoint(320, 22));
}

int counterSize()
{
    return fitted(40, 16);
}

int verdictSize()
{
    return fitted(45, 22);
}

Text statusText(RunState run, CyclePhase phase)
{
    // The run state goes before the phase: a station that isn't running never reads as detecting,
    // whatever phase it was left in.
    if (run != RunState::Running)
        return run == RunState::Sampling ? Text::StateResampling : Text::StateStopped;
    if (phase == CyclePhase::Detecting)
        return Text::StateDetecting;
    // Every phase other than Detecting and Detected reads as waiting.
    return phase == CyclePhase::Detected ? Text::StateDetected : Text::StateWaiting;
}

} // namespace

void StatusLines::writeForRecord()
{
    const RecordReview& record = m_scene.state.editor.record;
    const Text title = gSource == ImageSource::OkRecord ? Text::OkRecordsTitle : Text::NgRecordsTitle;
    // Camera and index count from 0 and are shown from 1. The minimum keeps an empty archive at 0
    // of 0, while index 4 of 12 shows as 5. All strings go into one arg() call, so a percent sign
    // in the record's name isn't taken for a marker.
    const QString line =
        text(Text::RecordPictureCaption)
            .arg(QString::number(record.camera + 1), detectionName(m_scene.state.editor.detection), text(title),
                 QString::number(record.count), QString::number(std::min(record.index + 1, record.count)), record.name);
    m_layout.write(headlinePlace(), line, Qt::green, headlineSize());
}

void StatusLines::writeForRecentNg()
{
    const int detection = m_scene.state.editor.detection;
    // The phase is fixed here, as the picture isn't the one in the current cycle. A stopped or
    // sampling station still says so, since statusText looks at the run state first.
    writeHeadline(detection, CyclePhase::Detecting);
    const QString line = text(Text::RecentNgCounter)
                             .arg(detectionName(detection))
                             .arg(m_scene.station.shownRecentNg() + 1)
                             .arg(m_scene.station.recentNg(detection).count());
    m_layout.write(fitted(QPoint(600, 40), QPoint(320, 22)), line, Qt::green, fitted(45, 16));
}

void StatusLines::writeForTemplate(const QString& selectionText)
{
    const StationData& data = m_scene.station.data();
    writeHeadline(m_scene.detection(), m_scene.state.cycle.phase);
    const QString line = text(Text::TemplateCounter)
                             .arg(data.shownTemplate + 1)
                             .arg(data.templateCount(m_scene.detection()))
                             .arg(selectionText);
    m_layout.write(counterPlace() + QPoint(fitted(100, 0), 0), line, Qt::green, counterSize());
    // This line hangs below the counter and follows its place and size: a counter at y 40 with
    // size 40 puts it at 85.
    m_layout.write({5, counterPlace().y() + counterSize() + 5}, gTempTime, Qt::green, counterSize());
    writeCountdowns();
}

// What comes and goes is written last, so that it never pushes the other lines about.
void StatusLines::writeForLive(bool withResult)
{
    const CycleState& cycle = m_scene.state.cycle;
    writeHeadline(m_scene.detection(), cycle.phase);
    writeCounter();
    if (withResult)
        writeVerdict();
    // The list of cavities can grow long, so it is written after the counter and the verdict and
    // is left out on a small screen.
    if (cycle.display != DisplayState::Editing && gpWPara->isOn(Word::ShowCavityNumbers) && !isSmallScreen())
        writeCavities();
    writeCountdowns();
}

QColor StatusLines::statusColour() const
{
    const RunState run = m_scene.state.cycle.run;
    // Any state but Running and Sampling is red.
    return run == RunState::Running ? Qt::green : run == RunState::Sampling ? Qt::cyan : Qt::red;
}

void StatusLines::writeHeadline(int detection, CyclePhase phase)
{
    // The number fills the lowest marker first, then both strings go in together, so that a marker
    // inside a detection's name stays plain text.
    const QString line = text(Text::CameraHeadline)
                             .arg(m_scene.station.slot() + 1)
                             .arg(detectionName(detection), text(statusText(m_scene.state.cycle.run, phase)));
    m_layout.write(headlinePlace(), line, statusColour(), headlineSize());
}

void StatusLines::writeCountdowns()
{
    for (int slot = 0; slot < gDNum; ++slot) {
        // An empty optional means that this slot has no countdown.
        const std::optional<int>& tenths = m_scene.state.cycle.countdown[slot];
        if (!tenths)
            continue;
        if (*tenths <= 0)
            return;
        // The value counts tenths of a second and is cut to three significant digits: 125 gives
        // 12.5, but 1234 gives 123. Every slot asks for the same place.
        m_layout.write({fitted(525, 270), headlinePlace().y()}, QString::number(*tenths / 10.0, 'g', 3), statusColour(),
                       fitted(45, 14));
    }
}

void StatusLines::writeCounter()
{
    const int slot = m_scene.station.slot();
    const QString line =
        text(Text::ResultCounter).arg(gFailNum[slot]).arg(gAllNum[slot]).arg(m_scene.state.cycle.frameRate[slot]);
    m_layout.write(counterPlace(), line, Qt::green, counterSize());
}

void StatusLines::writeVerdict()
{
    const bool ok = m_scene.station.data().ok;
    const QColor colour = ok ? Qt::green : Qt::red;
    // The mean grey below takes the same colour as the verdict, so both turn red together.
    m_layout.writeUnscaled(fitted(QPoint(5, 85), QPoint(15, 70)), ok ? "OK" : "NG", colour, verdictSize());
    m_layout.write(fitted(QPoint(1450, 40), QPoint(620, 22)), text(Text::MeanGray).arg(m_scene.station.meanGrey()),
                   colour, verdictSize());
}

void StatusLines::writeCavities()
{
    // The flags come from the live store's mould detection, whichever detection is current.
    // Cavities count from 0, so flags on 0 and 2 are listed as numbers 1 and 3; with none set,
    // only the prompt remains.
    QStringList cavities;
    for (int cavity = 0; cavity < cavityCount; ++cavity) {
        if (m_scene.station.data().liveStore.cavityFlags[mouldDetection][cavity] == cavityChecked)
            cavities << text(Text::MouldNumber).arg(cavity + 1);
    }
    m_layout.write(fitted(QPoint(177, 85)), text(Text::MouldNumberPrompt) + ' ' + cavities.join(','), Qt::green,
                   counterSize());
}
