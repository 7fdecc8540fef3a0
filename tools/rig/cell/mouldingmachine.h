// A moulding machine wired to the IO board for the Standard function. It ejects and closes only as the monitor's
// outputs permit, and gives a signal only once the cameras have seen what it announces, so a slow computer slows it
// down and changes nothing else. Every call returns when its movement is over.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace rig {

class IoBoard;
class WatchedMould;

class MouldingMachine {
public:
    using Duration = std::chrono::milliseconds;

    enum class Answer { Permitted, Alarm, None };
    enum class Moment { ProductPassed, MouldPassed, Alarm };

    struct Pace {
        Duration closed{150};      // Injecting and cooling.
        Duration stroke{0};        // From a permission to the movement.
        Duration operatorAway{0};  // From an alarm to the opening of the door.
        Duration patience{30'000}; // With a monitor that does not answer.
    };

    struct Cycle {
        enum class Outcome { Good, CaughtStuckPart, ClosedOnStuckPart, FalseAlarm, NoAnswer };

        bool isSound() const { return outcome == Outcome::Good || outcome == Outcome::CaughtStuckPart; }

        Outcome outcome = Outcome::NoAnswer;
        // From the machine's signal to the monitor's answer.
        Duration productWait{};
        Duration mouldWait{};
    };

    MouldingMachine(IoBoard& board, WatchedMould& mould);

    // A whole cycle. At an alarm an operator comes and clears the mould.
    Cycle runCycle(std::optional<int> stuckCavity = std::nullopt);

    // Its steps. Each waits for the monitor's answer: on the ejector, on the clamp, and on what was held.
    Answer open();
    Answer eject(const std::vector<int>& stuckCavities = {});
    Answer clearMould();
    [[nodiscard]] bool close();

    // Closed, with the door shut, whatever the monitor says.
    void reset();
    bool mayClamp() const;
    bool mayEject() const;
    bool alarmSounds() const;
    // How often the mould-open signal went unnoticed and had to be given again.
    int missedTriggers() const { return m_missedTriggers; }

    // Gives up with the machine's patience, or as soon as `carriesOn` says no.
    [[nodiscard]] bool await(const std::function<bool()>& condition) const { return await(condition, pace.patience); }
    // Until the monitor has the pictures that the mould was last told to show.
    [[nodiscard]] bool awaitCameras() const;

    Pace pace;
    std::function<bool()> carriesOn = [] { return true; };
    // Told at the end of each pause, when the screen has had the time to show the result.
    std::function<void(Moment)> observer = [](Moment) {};

private:
    bool await(const std::function<bool()>& condition, Duration limit) const;
    void pause(Duration length) const;
    bool signalOpenMould();
    Answer awaitAnswer(int output);
    Answer sitOutAlarm(int output);

    IoBoard& m_board;
    WatchedMould& m_mould;
    bool m_ejected = false;
    bool m_holdsPart = false;
    Duration m_lastWait{};
    int m_missedTriggers = 0;
};

} // namespace rig
