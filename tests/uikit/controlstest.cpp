// The slider, the address editor, and the skin.

#include "support/paintedtext.h"
#include "support/touchfixture.h"
#include "uikit/controls/checkbox.h"
#include "uikit/controls/edit.h"
#include "uikit/controls/editip.h"
#include "uikit/controls/fittedlabel.h"
#include "uikit/controls/slider.h"
#include "uikit/skin.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

class Controls : public TouchFixture {
protected:
    Controls()
    {
        screen.resize(largeScreen);
        slider.resize(970, 50); // 570 pixels of track are usable.
        address.move(0, 400);
        // The slider and the address are already children of the screen, so this shows them too.
        finger::showWindow(&screen);
    }

    // Declared before its children, so it is built first and destroyed last. The other way round,
    // its destructor would delete members that it does not own.
    QWidget screen;
    Slider slider{0, 255, 1, 100, &screen, "Level"};
    EditIP address{"Address", &screen};
};

TEST_F(Controls, SliderFollowsAFingerThatGrabsItsThumb)
{
    // 570 pixels stand for 255 values, so 114 pixels move it by 51, 3 pixels by 1 and 2 pixels by
    // nothing. The thumb can be grabbed from 20 pixels before its left edge to 29 after it. Six
    // steps of one pixel still give 2, so the distance must count from the grab: single steps,
    // each cut to a whole value, would add up to 0. A drag beyond the end stops at 255.
    const struct {
        int grabOffset, distance, steps, value;
    } cases[] = {
        {0, 114, 1, 151}, {-20, -114, 1, 49}, {-21, 114, 1, 100}, {29, 3, 1, 101},
        {30, 3, 1, 100},  {0, 2, 1, 100},     {0, 6, 6, 102},     {0, 900, 4, 255},
    };
    for (const auto& each : cases) {
        slider.setValue(100);
        // Read after setValue(), as the thumb moves with the value.
        const QPoint from(slider.thumb().x() + each.grabOffset, 25);
        finger::drag(&slider, from, from + QPoint(each.distance, 0), each.steps);
        EXPECT_EQ(slider.value(), each.value) << each.grabOffset << ", " << each.distance;
    }
}

TEST_F(Controls, SliderIsSteppedAndTypedWithinItsRange)
{
    finger::tapButton(&slider, "- 1");
    EXPECT_EQ(slider.value(), 99);

    // The last number is 10 * 2^32 + 1. Cut to 32 bits it would become 1, which lies in the range
    // and would go unnoticed.
    for (const auto& [keys, value] : {std::pair{"30", 30}, {"300", 255}, {"7", 7}, {"42949672961", 255}}) {
        finger::tap(&slider, slider.valueBox().center());
        finger::tapKeys(keys);
        finger::tapConfirm();
        EXPECT_EQ(slider.value(), value) << keys;
    }

    slider.Reset(0, 10, 1, 9, "Size");
    finger::tapButton(&slider, "+ 1");
    finger::tapButton(&slider, "+ 1");
    EXPECT_EQ(slider.value(), 10);
}

TEST_F(Controls, SliderWithoutRangeOrTrackStaysAtItsStart)
{
    slider.setValue(0);
    const QRect start = slider.thumb();
    // With equal ends the range is 0, which must not be divided by when the thumb is placed.
    slider.Reset(5, 5, 1, 5, "Fixed");
    slider.grab();
    EXPECT_EQ(slider.thumb(), start);

    slider.Reset(0, 255, 1, 9, "Narrow");
    // At 970 pixels 570 are track, so 400 go to the rest; at 300 there is no track left to drag
    // along.
    slider.resize(300, 50);
    slider.grab();
    finger::drag(&slider, slider.thumb().center(), {299, 25});
    EXPECT_EQ(slider.value(), 9);
}

TEST_F(Controls, AddressIsAlwaysFourOctets)
{
    EXPECT_EQ(address.getAddress(), "0.0.0.0");
    // Each row starts from the address that the one before it left. The empty octet in "10..5.1"
    // therefore keeps the 168. A fifth octet overwrites the last, letters give 0, leading zeros
    // go, and anything too large becomes 255.
    for (const auto& [given, read] : {std::pair{"192.168.1.20", "192.168.1.20"},
                                      {"10..5.1", "10.168.5.1"},
                                      {"1.2.3.4.5", "1.2.3.5"},
                                      {"300.x.007.99999999999", "255.0.7.255"}}) {
        address.setAddress(given);
        EXPECT_EQ(address.getAddress(), read);
    }
}

TEST_F(Controls, AddressIsTypedFieldByField)
{
    address.setAddress("1.2.3.4");
    const QSignalSpy changes(&address, &EditIP::textchange);
    finger::type(address.field(1), "999");
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().first().toString(), "1.255.3.4");

    // The period moves on to the next field and empties it for typing, and an empty field reads as
    // 0: the 4 is gone.
    QTest::keyClick(address.field(2), Qt::Key_Period);
    EXPECT_EQ(address.getAddress(), "1.255.3.0");
    EXPECT_EQ(Edit::current(), address.field(3));
}

TEST_F(Controls, CheckBoxCountsAnyNumberButZeroAsTicked)
{
    CheckBox box(&screen, "On");
    box.show();
    box.setValue(5);
    EXPECT_EQ(box.value(), 1);
    finger::tap(&box);
    EXPECT_EQ(box.value(), 0);
}

TEST_F(Controls, LongTextKeepsItsSizeAndGoesOnBelow)
{
    // The Chinese text has no spaces, so it must break between characters: twelve of about 20
    // pixels need 240 of the 200 available. Each "\r\n" counts as one break, not two.
    const struct {
        QString text;
        int lines;
    } cases[] = {
        {"Temperature waveform of all zones", 2},
        {"温度波形温度波形温度波形", 2},
        {"a\r\nb\r\nc", 3},
        {"Fits", 1},
    };
    for (const auto& each : cases) {
        FittedLabel label(each.text, nullptr, 20);
        label.resize(200, 120);
        label.show();
        const std::vector<PaintedText> lines = paintedTexts(&label);
        EXPECT_EQ(lines.size(), std::size_t(each.lines)) << each.text.toStdString();
        for (const PaintedText& line : lines) {
            // The text may wrap but must not shrink to fit.
            EXPECT_EQ(line.pixelSize, 20);
            EXPECT_TRUE(label.rect().contains(line.area)) << line.text.toStdString();
        }
    }
}

TEST_F(Controls, SkinIsCompleteAndItsLampIsLitForStateOne)
{
    std::vector pictures = {gpPixmapBG,      gpPixmapTitle,   gpPixmapLine,      gpPixmapEdit,     gpPixmapSlideru,
                            gpPixmapSliderd, gpPixmapSlidert, gpPixmapButton[0], gpPixmapButton[1]};
    pictures.insert(pictures.end(), gpPixmapMove.begin(), gpPixmapMove.end());
    for (const QPixmap* picture : pictures)
        EXPECT_FALSE(picture->isNull());

    // The middle pixel stands for the whole lamp, and the lit one must be more than twice as
    // bright.
    const auto brightness = [](const QPixmap* lamp) { return qGray(lamp->toImage().pixel(lamp->rect().center())); };
    EXPECT_GT(brightness(gpPixmapOUT[1]), 2 * brightness(gpPixmapOUT[0]));
}

} // namespace
