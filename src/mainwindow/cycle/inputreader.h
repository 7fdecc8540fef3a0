// Tells when an input has fired: on its rising edge or, with a debounce time, if it is still active after that.
#pragma once

#include "core/io/terminals.h"
#include "mainwindow/cycle/cycleclock.h"

#include <bitset>
#include <optional>

class InputReader {
public:
    explicit InputReader(CycleClock& clock);

    // True once for each firing.
    bool hasFired(int input);
    // Takes the edges as they come, each to fire when it is next asked about.
    void watch();
    // When the edge of its last firing was seen, which is before a debounce time.
    std::chrono::milliseconds edgeSeenAt(int input) const { return m_edgeSeenAt[input]; }
    // When the edge of a firing that has not been asked about yet was seen.
    std::optional<std::chrono::milliseconds> firingSeenAt(int input) const
    {
        return m_confirmed[input] ? std::optional(m_edgeSeenAt[input]) : std::nullopt;
    }
    // An edge has been seen that has not fired yet: its debounce time runs, or it is over and not yet read.
    bool isPending(int input) const { return m_debouncing[input] || m_confirmed[input]; }
    // The edges are taken elsewhere, while the machine is held: none that was seen so far is to fire. Returns those
    // that had fired and not been asked about, which have yet to be handled.
    std::bitset<Input::Count> forget();

private:
    // True if the input has risen and fires at once.
    bool takeEdge(int input);
    void CheckInput(int input);

    const CycleClock& m_clock;
    std::array<std::unique_ptr<CycleTimer>, Input::Count> m_debounceTimers;
    std::array<std::chrono::milliseconds, Input::Count> m_edgeSeenAt{};
    std::bitset<Input::Count> m_debouncing;
    std::bitset<Input::Count> m_confirmed;
};
