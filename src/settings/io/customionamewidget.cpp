/*
 * Builds a caption and a combo for each nameable input and output, and turns the operator's
 * choices into indexes into gInName and gOutName. The constructor loads the combos from the
 * IOWidget's assignment, so that screen must exist first. Confirm sends the choices two ways: into
 * the edit copy, which waits for the commit, and back to the IOWidget, whose rows show the names.
 * The settings screen is then shown again.
 */
#include "settings/io/customionamewidget.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/io/ionames.h"
#include "core/io/terminals.h"
#include "core/wizardpara.h"
#include "settings/io/iowidget.h"
#include "settings/pages/pagelayout.h"
#include "settings/touchcombo.h"
#include "settings/wizardparawidget.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/fittedlabel.h"
#include "uikit/skin.h"

#include <QGridLayout>
#include <QPainter>

#include <algorithm>

namespace {

constexpr IoName gCustomInputName{{"输入 %1", "Input %1", "輸入 %1"}};
constexpr IoName gCustomOutputName{{"输出 %1", "Output %1", "輸出 %1"}};

// The alarm keeps its name, as the safety door does among the inputs.
constexpr PerDetection<int> namedOutputs{1, 2, 4, 5, 6, 7, 8, 9};
constexpr int spacing = 10;

QSize cellSize()
{
    // The width shares out what the two margins leave, less one spacing and 2 spare pixels per
    // column, up to 180. With gShowW at 1024 and eight columns: 1004 / 8 = 125, less 12 gives 113.
    return {std::min(180, (gShowW - 2 * spacing) / maxDetections - spacing - 2), byScreen(60, 40)};
}

template <std::size_t size>
QStringList textsOf(const std::array<IoName, size>& names)
{
    QStringList texts;
    for (const IoName& name : names)
        texts << name.text();
    return texts;
}

} // namespace

CustomIONameWidget::CustomIONameWidget(WizardParaWidget& settings, QWidget* parent)
    : QWidget(parent, Qt::CustomizeWindowHint),
      m_settings(settings),
      m_grid(new QGridLayout(this)),
      m_inputs(addTerminals(0, gCustomInputName, TriginNo, textsOf(gInName))),
      m_outputs(addTerminals(2, gCustomOutputName, namedOutputs, textsOf(gOutName)))
{
    auto* confirm = new ColorButton(text(Text::Confirm), this);
    confirm->setFixedSize(cellSize() + QSize(0, 10));
    m_grid->addWidget(confirm, 4, maxDetections - 1, Qt::AlignBottom);
    m_grid->setRowMinimumHeight(4, confirm->height() + 2 * spacing);
    m_grid->setSpacing(spacing);
    m_grid->setContentsMargins(spacing, spacing, spacing, spacing);
    m_grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(confirm, &ColorButton::clicked, this, &CustomIONameWidget::accept);
    connect(&settings, &WizardParaWidget::ioNamingRequested, this, &QWidget::show);
    // Runs once, after both sets of combos exist; later showings start from what the combos still
    // hold.
    init();
    hide();
}

void CustomIONameWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(rect(), *gpPixmapBG);
}

void CustomIONameWidget::showEvent(QShowEvent* event)
{
    setGeometry(centredOnScreen(sizeHint()));
    QWidget::showEvent(event);
}

// Takes two grid rows, captions above combos, so the calls with 0 and 2 leave row 4 to the button.
// It runs in the constructor's initialiser list and needs m_grid, which must stay declared before
// m_inputs and m_outputs.
CustomIONameWidget::Combos CustomIONameWidget::addTerminals(int gridRow, const IoName& label,
                                                            const PerDetection<int>& terminals,
                                                            const QStringList& names)
{
    const int pixelSize = byScreen(30, 18);
    Combos combos{};
    for (int column = 0; column < maxDetections; ++column) {
        // The number is the terminal's, not the column's: the third output column reads "Output
        // 4", as namedOutputs leaves out 3.
        auto* caption = new FittedLabel(label.text().arg(terminals[column]), this, pixelSize);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFixedSize(cellSize());
        m_grid->addWidget(caption, gridRow, column);

        combos[column] = createTouchCombo(names, screenFont(pixelSize), this);
        combos[column]->setFixedSize(cellSize());
        m_grid->addWidget(combos[column], gridRow + 1, column);
    }
    return combos;
}

void CustomIONameWidget::init()
{
    const IoAssignment& assignment = m_settings.ioAssignment().assignment();
    for (int column = 0; column < maxDetections; ++column) {
        m_inputs[column]->setCurrentIndex(assignment.inputName[column]);
        m_outputs[column]->setCurrentIndex(assignment.outputName[column]);
    }
}

void CustomIONameWidget::accept()
{
    IOWidget& assignmentScreen = m_settings.ioAssignment();
    // Copies, as assignment() gives read-only access; ResetIOName later puts both back in one
    // step.
    PerDetection<int> inputNames = assignmentScreen.assignment().inputName;
    PerDetection<int> outputNames = assignmentScreen.assignment().outputName;
    for (int column = 0; column < maxDetections; ++column) {
        takeChoice(*m_inputs[column], inputNames[column]);
        takeChoice(*m_outputs[column], outputNames[column]);
        gpWParaBak->set(Word::InputName + column, inputNames[column]);
        gpWParaBak->set(Word::OutputName + column, outputNames[column]);
    }
    hide();
    assignmentScreen.ResetIOName(inputNames, outputNames);
    m_settings.show();
}
