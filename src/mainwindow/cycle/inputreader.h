// Tells when an input has fired: on its rising edge or, with a debounce time, if it is still active after that.
#pragma once

#include "core/io/terminals.h"
#include "mainwindow/cycle/cycleclock.h"

#include <bitset>

class InputReader {
public:
    explicit InputReader(CycleClock& clock);

    // True once for each firing.
    bool hasFired(int input);

private:
    void CheckInput(int input);

    std::array<std::unique_ptr<CycleTimer>, Input::Count> m_debounceTimers;
    std::bitset<Input::Count> m_confirmed;
};
