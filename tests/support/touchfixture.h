// The base of the screens' tests: a panel with the skin, the global boxes and keypads, and an operator at them.
// Link with touchsupport. A test of the main window, which makes the boxes itself, needs only a BoxOperator.
#pragma once

#include "support/boxoperator.h"
#include "support/finger.h"
#include "support/panelfixture.h"
#include "uikit/globalboxes.h"

#include <QSize>

#include <optional>

constexpr QSize largeScreen{1920, 1080};
constexpr QSize smallScreen{1024, 768};

class TouchFixture : public PanelFixture {
public:
    TouchFixture();

    // Builds the boxes and pads anew. Call it before building the screen under test.
    void useScreen(QSize size, Language language = Language::English);

    std::optional<GlobalBoxes> boxes;
    BoxOperator user;
};
