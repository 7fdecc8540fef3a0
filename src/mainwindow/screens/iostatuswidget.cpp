/*
 * Draws one or two rows of signal lamps and, after them, the group, login and clock texts, all
 * from a snapshot of the machine's state. refresh() takes a new Content through currentContent()
 * and, if it differs from the stored one, drops the cached picture and asks for a repaint of the
 * band. The next paintEvent() renders the picture again from m_content, so painting never reads
 * the signals itself. The lamps are drawn before the texts, because the texts begin where the
 * output lamps end. The access level lives in the shared MonitorState, which a press changes.
 */
#include "mainwindow/screens/iostatuswidget.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "core/io/ionames.h"
#include "core/wizardpara.h"
#include "platform/clock.h"
#include "settings/label.h"
#include "settings/maintenance/parametergroups.h"
#include "uikit/fittedtext.h"
#include "uikit/screenfit.h"
#include "uikit/skin.h"

#include <QPaintEngine>
#include <QPainter>

#include <tuple>

namespace {

using Direction = ControlPort::Direction;
using Lamps = std::vector<IOStatusWidget::SignalLamp>;

struct Metrics {
    int height;
    QSize lamp;
    int nameHeight;
    int nameFont;
    int groupFont;
    int textFont;
    int baseline;
    // Counted from one lamp's width before the end of the last place: 150 with a lamp 70 wide
    // starts the texts 80 past that end.
    int gapBeforeTexts;
};

constexpr int lampGap = 5;
constexpr int firstLampLeft = 7;
constexpr int fixedSignals = 4;

Metrics metrics()
{
    return {fitted(180, 50), fitted(QSize(70, 80), QSize(30, 40)),
            fitted(18, 12),  byScreen(16, 10),
            fitted(45, 20),  fitted(35, 16),
            fitted(155, 40), fitted(150, 40)};
}

bool hasTwoRows()
{
    return !isSmallScreen() && gpWPara->isMultiDetection();
}

bool hasLamp(int input)
{
    if (!gpWPara->isMultiDetection())
        return input < fixedSignals;

    // With several stages, an input needs to be the trigger of one of them to get a lamp, except
    // for the safety door, which has one in any case. With IoPointCount at 8, a trigger on input 8
    // has a lamp and one on a higher input has none, while a trigger on inputs 0 to 3 has one
    // whatever the count.
    bool triggers = false;
    for (int stage = 0; stage < maxDetections; ++stage)
        triggers |= gpWPara->value(Word::TriggerInput + stage) == input;
    return input == Input::SafetyDoor ||
           (triggers && (input < fixedSignals || input <= gpWPara->value(Word::IoPointCount)));
}

Lamps inputLamps()
{
    Lamps lamps;
    for (int input = 0; input < Input::Count; ++input) {
        if (hasLamp(input))
            lamps.push_back({gaName[input], gpControlIO->IOState(Direction::In, input)});
    }
    return lamps;
}

Lamps outputLamps()
{
    const bool chained = gpWPara->isMultiDetection();
    // An IoPointCount of 8 gives nine named outputs, 0 to 8, and one of 2 still gives four. Their
    // names follow those of the inputs in gaName, which take Input::Count entries with several
    // stages and four otherwise.
    const int named = chained ? std::max(fixedSignals, gpWPara->value(Word::IoPointCount) + 1) : fixedSignals;
    const int firstName = chained ? Input::Count : fixedSignals;

    Lamps lamps;
    for (int output = 0; output < named; ++output)
        lamps.push_back({gaName[firstName + output], gpControlIO->IOState(Direction::Out, output)});
    // The cavity outputs follow straight on from the named ones: after four of those, cavity 1
    // shows output 4.
    for (int cavity = 0; gpWPara->isOn(Word::CavityOutputs) && cavity < cavityOutputCount; ++cavity)
        lamps.push_back({QString(" N %1 ").arg(cavity + 1), gpControlIO->IOState(Direction::Out, named + cavity)});
    return lamps;
}

} // namespace

bool IOStatusWidget::Content::operator==(const Content& other) const
{
    // A field left out here could change without the bar being drawn again.
    return std::tie(inputs, outputs, group, loggedIn, clock) ==
           std::tie(other.inputs, other.outputs, other.group, other.loggedIn, other.clock);
}

IOStatusWidget::IOStatusWidget(MonitorState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setGeometry(0, gShowH - metrics().height, gShowW, metrics().height);
}

void IOStatusWidget::refresh()
{
    Content content = currentContent();
    if (content == m_content)
        return;
    m_content = std::move(content);
    // A null picture tells paintEvent() to render again.
    m_picture = {};
    update(band());
}

void IOStatusWidget::mousePressEvent(QMouseEvent*)
{
    // The event stays accepted, so the press does not go on to the parent widget.
    m_state.access = AccessLevel::LoggedOut;
    refresh();
}

void IOStatusWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A picture or a printer keeps the letters themselves rather than the screen's pixels of them.
    if (painter.paintEngine()->type() != QPaintEngine::Raster) {
        drawTexts(painter, drawLamps(painter) + metrics().gapBeforeTexts - metrics().lamp.width());
        return;
    }
    if (m_picture.isNull())
        render();
    painter.drawPixmap(band().topLeft(), m_picture);
}

IOStatusWidget::Content IOStatusWidget::currentContent() const
{
    Content content;
    content.inputs = inputLamps();
    content.outputs = outputLamps();
    // Without groups, without a name or with the factory group the text stays empty, and
    // drawTexts() leaves it out.
    if (const QString group = m_groups ? m_groups->currentName() : QString(); !group.isEmpty() && group != factoryGroup)
        content.group = label(Text::ParameterGroupPrefix) + ':' + group;
    if (gpWPara->isOn(Word::PasswordProtection))
        content.loggedIn = m_state.access != AccessLevel::LoggedOut;
    // The seconds make the content differ at least once a second, even when no signal changes. The
    // cycle time counts tenths: 53 is written as 5.3, padded to four characters.
    content.clock = text(Text::CycleTime)
                        .arg(platform::now().toString("yyyy-MM-dd hh.mm.ss"))
                        .arg(m_state.cycle.cycleTime / 10.0, 4, 'f', 1);
    return content;
}

// The part of the bar that is drawn on, darkened so that it can be read over bright steel.
QRect IOStatusWidget::band() const
{
    // With lamps 80 high, one row takes 80 + 5 + 5 = 90 and two take 2 * 85 + 5 = 175, which fits
    // a bar 180 high.
    const int bandHeight = (hasTwoRows() ? 2 : 1) * (metrics().lamp.height() + lampGap) + lampGap;
    return {0, height() - bandHeight, width(), bandHeight};
}

void IOStatusWidget::render()
{
    // The size is in device pixels. The ratio is set before painting, so that the drawing can keep
    // to logical sizes.
    m_picture = QPixmap(band().size() * devicePixelRatioF());
    m_picture.setDevicePixelRatio(devicePixelRatioF());
    QColor shade(skin::field);
    shade.setAlpha(215);
    m_picture.fill(shade);

    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The drawing functions count from the widget's corner, but the picture begins at the band's.
    painter.translate(-band().topLeft());
    drawTexts(painter, drawLamps(painter) + metrics().gapBeforeTexts - metrics().lamp.width());
}

int IOStatusWidget::drawLamps(QPainter& painter) const
{
    constexpr int gapBeforeOutputs = 20;
    const QSize lamp = metrics().lamp;
    const int top = height() - lamp.height() - lampGap;
    if (hasTwoRows()) {
        // The end of the input row is dropped: the texts follow the outputs in the lower row.
        drawLampRow(painter, m_content.inputs, {firstLampLeft, top - lamp.height() - lampGap});
        return drawLampRow(painter, m_content.outputs, {firstLampLeft, top});
    }
    const int inputsEnd = drawLampRow(painter, m_content.inputs, {firstLampLeft, top});
    return drawLampRow(painter, m_content.outputs, {inputsEnd + gapBeforeOutputs, top});
}

// Returns where the last lamp's place ends. A name wider than its lamp widens the place, so that the name keeps its
// size and its one line.
int IOStatusWidget::drawLampRow(QPainter& painter, const std::vector<SignalLamp>& lamps, QPoint start) const
{
    const QSize lamp = metrics().lamp;
    const QFontMetrics names(screenFont(metrics().nameFont));
    int left = start.x();
    // An empty list returns the start itself.
    int end = left;
    painter.setPen(Qt::cyan);
    for (const SignalLamp& each : lamps) {
        // With a lamp 70 wide, a name of 90 gives a place 92 wide, and the lamp starts 11 into it.
        // Blanks around the name are not measured.
        const int width = std::max(lamp.width(), names.horizontalAdvance(each.name.trimmed()) + 2);
        const QRect place(QPoint(left + (width - lamp.width()) / 2, start.y()), lamp);
        painter.drawPixmap(place, *gpPixmapOUT[each.lit]);
        const QRect namePlace(left, place.bottom() + 1 - metrics().nameHeight, width, metrics().nameHeight);
        drawFittedText(painter, namePlace, Qt::AlignCenter, each.name, metrics().nameFont);
        end = left + width;
        left = end + lampGap;
    }
    return end;
}

void IOStatusWidget::drawTexts(QPainter& painter, int left) const
{
    struct Piece {
        QString text;
        QColor colour;
        int pixelSize;
    };
    std::vector<Piece> pieces;
    if (!m_content.group.isEmpty())
        pieces.push_back({m_content.group + "  ", Qt::red, metrics().groupFont});
    if (const std::optional<bool> loggedIn = m_content.loggedIn) {
        pieces.push_back({text(*loggedIn ? Text::LoggedIn : Text::LevelUnlogged) + "  ",
                          *loggedIn ? Qt::green : Qt::red, metrics().textFont});
    }
    pieces.push_back({m_content.clock, Qt::green, metrics().textFont});

    // Many lamps or a long group name leave less room, and then all the texts shrink alike.
    int needed = 0;
    for (const Piece& piece : pieces)
        needed += QFontMetrics(screenFont(piece.pixelSize)).horizontalAdvance(piece.text);
    // With 670 left and 1340 needed the scale is 0.5, and a size of 45 becomes 22. It stays at 0.4
    // or more even when no room is left, and the 1 guards the division.
    const double scale = std::clamp(double(width() - left - 2 * lampGap) / std::max(needed, 1), 0.4, 1.0);

    for (const Piece& piece : pieces) {
        painter.setFont(screenFont(static_cast<int>(piece.pixelSize * scale)));
        painter.setPen(piece.colour);
        painter.drawText(left, metrics().baseline, piece.text);
        // Measured in the scaled font that was just set, so that the next text starts where this
        // one really ends.
        left += painter.fontMetrics().horizontalAdvance(piece.text);
    }
}
