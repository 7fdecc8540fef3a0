// The machine's signals, as the detection cycle sees them: input edges, and outputs that are set one by one and handed
// over together. GUI thread only; the IO thread does the talking.
#pragma once

#include "core/io/terminals.h"

#include <bitset>
#include <memory>

class IOThread;

class WizardPara;

class ControlPort {
public:
    enum class Direction { In, Out };

    // Opens serial port gisCOM, resets the outputs and starts the IO thread.
    ControlPort();
    ~ControlPort();

    // Without the port no input ever comes and no output leaves.
    [[nodiscard]] bool isOpen() const { return m_open; }

    // These change the shadow word only; IOFlashOut hands it over.
    void IOSetOut(int output, bool on);
    void IOResetAllOut();
    void IOFlashOut();
    // The record in force wires the outputs anew (contact types, the reserve output): each keeps what it meant under
    // the wiring of `before`, and the board gets it at once. A permission must not turn into a cut, nor a cut into one.
    void rewire(const WizardPara& before);

    // Whether the input became active since it was last asked for.
    bool IOInTrigger(int input);
    // An output as it will be driven, or an input as the last IOInTrigger saw it.
    bool IOState(Direction direction, int index) const;
    // An output as it was set, whatever its contact type and terminal.
    bool isSet(int output) const;

private:
    using Bits = std::bitset<16>;

    void takeInputs();
    bool isActive(const Bits& levels, int input) const;
    void watchSafetyDoor();

    Bits m_lastLevels;
    Bits m_shadow;
    Bits m_inputs;
    std::unique_ptr<IOThread> m_thread;
    bool m_open;
};

extern ControlPort* gpControlIO;

// The safety door has been opened since the cycle started.
extern bool gisSafeDoorOpen;
