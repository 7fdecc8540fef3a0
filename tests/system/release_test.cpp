// The ways out of an alarm, and the stamp that each leaves on the alarm's picture.

#include "systemfixture.h"

#include "cameras/station/caption.h"
#include "core/programfolder.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// The editor's column during an alarm, from the top.
enum class Row { DontDetect = 3, Redetect = 4, AddAsTemplate = 7 };

// Tapped to pick the second camera's picture before it is added as a template.
constexpr QPoint secondView(640, 640);

// How well the red in the picture covers this text, written where a picture has its stamp: 0 to 1.
double likeness(const QImage& picture, const QString& text)
{
    QImage written(picture.size(), QImage::Format_RGB32);
    written.fill(Qt::white);
    const Caption caption(text, Qt::red, 26);
    // Only this box is compared, so red elsewhere in the picture does not count.
    const QRect place = caption.boxAt({55, 70});
    QPainter painter(&written);
    caption.draw(painter, place);

    // Pure red (255, 0) passes, white (255, 255) fails for its green, and black (0, 0) fails
    // because its red does not exceed its green by more than 30.
    const auto isInk = [](QRgb pixel) { return qGreen(pixel) < 128 && qRed(pixel) > qGreen(pixel) + 30; };
    int inBoth = 0;
    int inEither = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            inBoth += isInk(written.pixel(x, y)) && isInk(picture.pixel(x, y));
            inEither += isInk(written.pixel(x, y)) || isInk(picture.pixel(x, y));
        }
    }
    // Shared ink over all ink: 1 for the same text, 0 for nothing in common. Ink that only the
    // picture has lowers the result too, which tells apart stamps with the same beginning. The 1.0
    // keeps the division from being cut to a whole number.
    return 1.0 * inBoth / inEither;
}

// Which of the stamps the picture bears; empty for none.
QString stampOn(const QString& path)
{
    const QImage picture(path);
    QString stamp;
    // The starting value is the least that counts: scores of 0.5 and 0.55 give no stamp, while 0.7
    // and 0.9 give the second. Taking the best and not the first match matters because three
    // candidates begin alike.
    double best = 0.6;
    for (const char* candidate : {"Alarm clear method:Don't Detect", "Alarm clear method:Add As Temp",
                                  "Alarm clear method:Re-detected", "OK Image Re-detect"}) {
        if (const double score = likeness(picture, candidate); score > best) {
            best = score;
            stamp = candidate;
        }
    }
    return stamp;
}

class Release : public SystemFixture {
protected:
    // If one of these fails, googletest skips the test's body, so each test may rely on a standing
    // alarm.
    void SetUp() override
    {
        ASSERT_TRUE(cell.switchOn());
        ASSERT_TRUE(raisesAlarm());
        ASSERT_TRUE(logs("Camera 2Alarm"));
    }

    // Rows are 46 pixels high and tapped near their middle: Redetect, row 4, is tapped at y = 46 *
    // 4 + 22 = 206.
    void tap(Row row) { screen.tap({954, 46 * static_cast<int>(row) + 22}); }

    // Waits until as many failed pictures are there as stamps are expected. A surplus one makes
    // the lists differ and fails the test as well.
    void expectReleaseWith(const QStringList& stamps)
    {
        ASSERT_TRUE(machine.close());
        EXPECT_FALSE(machine.alarmSounds());

        QStringList found;
        for (const QString& path : pictures(1, mouldDetection, PictureKind::Ng, stamps.size())) {
            EXPECT_TRUE(QFileInfo(path).fileName().startsWith("3_")) << "the region that failed";
            found << stampOn(path);
        }
        EXPECT_EQ(found, stamps);
        // Read without waiting, since the part lies under the second camera and the first must
        // have no failed picture.
        EXPECT_EQ(program.pictures(0, mouldDetection, PictureKind::Ng), QStringList());
    }

    // Redetection leaves two pictures among the failed ones, in this order; the other ways out
    // leave one.
    const QStringList redetected{"Alarm clear method:Re-detected", "OK Image Re-detect"};
};

TEST_F(Release, ByTheSafetyDoor)
{
    ASSERT_EQ(machine.clearMould(), Answer::Permitted);
    expectReleaseWith(redetected);
}

TEST_F(Release, ByRedetectingOnceThePartIsGone)
{
    tap(Row::Redetect);
    ASSERT_TRUE(lasts([&] { return !machine.mayClamp(); }));

    cell.mould.showHolding({});
    // The cameras must have seen the empty mould first, or the next tap could judge a picture that
    // still shows the part.
    ASSERT_TRUE(machine.awaitCameras());
    tap(Row::Redetect);
    expectReleaseWith(redetected);
}

TEST_F(Release, ByNotDetectingWhichHoldsForThisCycleOnly)
{
    tap(Row::DontDetect);
    ASSERT_TRUE(user.answerYes());
    expectReleaseWith({"Alarm clear method:Don't Detect"});
    EXPECT_TRUE(logs("All cameras do not detect this mold"));
    EXPECT_TRUE(raisesAlarm());
}

TEST_F(Release, ByAddingATemplateWhichHoldsAlsoAfterARestart)
{
    screen.tap(secondView);
    tap(Row::AddAsTemplate);
    ASSERT_TRUE(user.answerYes());
    expectReleaseWith({"Alarm clear method:Add As Temp"});
    EXPECT_TRUE(QFile::exists(templateFile(1, mouldDetection, 1)));

    ASSERT_TRUE(cell.switchOn());
    // The template makes the part pass for a good mould, so the machine closes on it. A part in
    // the next cavity must still be caught, or the template would cover too much.
    EXPECT_EQ(machine.runCycle(stuckCavity).outcome, Outcome::ClosedOnStuckPart);
    EXPECT_EQ(machine.runCycle(stuckCavity + 1).outcome, Outcome::CaughtStuckPart);
}

} // namespace
