/*
 * Tests the link between ControlPort and a simulated board, on which a background thread exchanges
 * frames. Outputs set on the port reach the board only after IOFlashOut(), and inputs reach the
 * port with a later poll. Each test therefore waits for the board's outputs or its count of polls
 * before it compares.
 */
#include "core/io/controlport.h"
#include "rig/ioboard.h"
#include "support/panelfixture.h"

namespace {

constexpr int pollCommand = 2;

class IoLink : public PanelFixture {
protected:
    IoLink()
    {
        // Cleared before the port opens, so that an active output is a set bit unless a test asks
        // for inversion.
        for (int output = 0; output < Output::Count; ++output)
            para[Word::ContactType + output] = 0;
        port = std::make_unique<ControlPort>();
    }

    // By then the thread has read what the board knew at the start.
    void letPollsPass()
    {
        // Counts from the polls seen so far, so five more must pass after the change just made.
        const int target = board.framesSeen(pollCommand) + 5;
        ASSERT_TRUE(waitUntil([&] { return board.framesSeen(pollCommand) >= target; }));
    }

    void setInput(int input, bool active)
    {
        board.setInput(input, active);
        letPollsPass();
    }

    bool boardGets(int outputs)
    {
        return waitUntil([&] { return board.outputs() == outputs; });
    }

    // Declared before the port, so the board is there first and outlives it.
    rig::IoBoard board;
    std::unique_ptr<ControlPort> port;
};

} // namespace

TEST_F(IoLink, SignalsCrossTheLineAlsoWhenItIsBad)
{
    ASSERT_TRUE(port->isOpen());
    // The same exchange runs twice, over a clean line and then with split frames and noise. Each
    // round ends with all outputs off, as the next one expects.
    for (const bool bad : {false, true}) {
        board.setSplitFrames(bad);
        board.setNoise(bad);

        port->IOSetOut(Output::Ejector, true);
        port->IOSetOut(8, true);
        letPollsPass();
        EXPECT_EQ(board.outputs(), 0) << "nothing leaves before the hand-over";
        port->IOFlashOut();
        // Bit 8 for output 8 and bit 1 for the ejector: 0x100 + 0x02. Number 8 no longer fits the
        // first byte, which checks the second one too.
        EXPECT_TRUE(boardGets(0x102));

        setInput(8, true);
        EXPECT_FALSE(port->IOInTrigger(Input::MouldOpen));
        EXPECT_TRUE(port->IOInTrigger(8));
        EXPECT_FALSE(port->IOInTrigger(8)) << "an edge counts once";
        setInput(8, false);
        EXPECT_FALSE(port->IOInTrigger(8));

        port->IOResetAllOut();
        port->IOFlashOut();
        EXPECT_TRUE(boardGets(0));
    }
}

TEST_F(IoLink, AQuietBoardIsOnlyPolledAndAskedForTemperatures)
{
    ASSERT_TRUE(waitUntil([&] { return board.framesSeen(4) == 1; }));
    EXPECT_EQ(board.framesSeen(3), 1);
    EXPECT_GE(board.framesSeen(pollCommand), 208);
    EXPECT_TRUE(board.outputCommands().empty());
}

TEST_F(IoLink, ContactTypesInvertAndTheReserveOutputStandsIn)
{
    para[Word::ContactType + Output::Clamp] = 1;
    para[Word::ReserveOutputUse] = Output::Alarm + 1;
    port->IOResetAllOut();
    port->IOSetOut(Output::Alarm, true);
    port->IOFlashOut();
    // The inverted clamp is off and so sets its bit. The alarm sets the reserve output's bit
    // instead of its own.
    EXPECT_TRUE(boardGets(0b1001));
}

TEST_F(IoLink, OpeningTheDoorSilencesTheAlarmExceptOnTwoSidedMoulds)
{
    // Assignments are stored as number + 1.
    para[Word::SpareInputUse] = Input::SafetyDoor + 1;
    for (const SystemFunction function : {SystemFunction::Turntable, SystemFunction::Standard}) {
        para[Word::FunctionInForce] = static_cast<int>(function);
        gisSafeDoorOpen = false;
        port->IOSetOut(Output::Alarm, true);

        setInput(Input::Spare, true);
        EXPECT_TRUE(port->IOInTrigger(Input::SafetyDoor));
        setInput(Input::Spare, false);
        // Takes note of the closed door, so that the next round sees a fresh edge.
        port->IOInTrigger(Input::SafetyDoor);

        const bool watched = function == SystemFunction::Standard;
        EXPECT_EQ(gisSafeDoorOpen, watched);
        EXPECT_EQ(port->IOState(ControlPort::Direction::Out, Output::Alarm), !watched);
    }
}

// Uses the bare panel fixture, so no simulated board is there to answer.
TEST_F(PanelFixture, APortThatIsNotThereIsReported)
{
    EXPECT_FALSE(ControlPort().isOpen());
}

TEST_F(IoLink, ANewWiringKeepsWhatEachOutputMeans)
{
    port->IOSetOut(Output::Clamp, true);
    port->IOSetOut(Output::Alarm, true);
    port->IOFlashOut();
    const WizardPara before = para;
    para[Word::ContactType + Output::Clamp] = 1;
    para[Word::ContactType + Output::Ejector] = 1;
    para[Word::ReserveOutputUse] = Output::Alarm + 1;

    // Takes the old wiring, while `para` already holds the new one. Clamp stays on and drops its
    // bit, the ejector stays off and sets its own, and the alarm moves to the reserve output.
    port->rewire(before);
    EXPECT_TRUE(boardGets(1 << Output::Ejector | 1 << Output::Reserve));
    port->rewire(para);
    EXPECT_EQ(board.outputs(), 1 << Output::Ejector | 1 << Output::Reserve) << "the same wiring changes nothing";
}
