#include "systemfixture.h"

#include <iostream>

namespace {

// Of the message box and the yes/no box, in the middle of the small screen.
constexpr QRect box(302, 294, 420, 180);
constexpr QPoint yesButton(100, 135);
constexpr QPoint confirmButton(210, 122);

constexpr int pollCommand = 2;

} // namespace

SystemFixture::~SystemFixture()
{
    EXPECT_FALSE(program.hasCrashed());
    if (HasFailure()) {
        std::cout << "The operation log:\n"
                  << program.operationLog().join('\n').toStdString() << "\nThe program printed:\n"
                  << fileContent(program.outputFile()).toStdString();
    }
}

bool SystemFixture::raisesAlarm()
{
    return machine.open() == Answer::Permitted && machine.eject({stuckCavity}) == Answer::Alarm;
}

bool SystemFixture::lasts(const std::function<bool()>& condition)
{
    const int lastPoll = cell.board.framesSeen(pollCommand) + 100;
    return machine.await([&] { return !condition() || cell.board.framesSeen(pollCommand) > lastPoll; }) && condition();
}

bool SystemFixture::logs(const QString& remark)
{
    return machine.await([&] { return program.operationLog().contains(remark); });
}

QStringList SystemFixture::pictures(int camera, int detection, PictureKind kind, int count)
{
    EXPECT_TRUE(machine.await([&] { return program.pictures(camera, detection, kind).size() >= count; }));
    return program.pictures(camera, detection, kind);
}

bool SystemFixture::answerYes()
{
    return tapInBox(yesButton);
}

bool SystemFixture::confirmMessage()
{
    return tapInBox(confirmButton);
}

// A box is known by its white frame.
bool SystemFixture::showsBox() const
{
    const QImage picture = screen.picture();
    for (int x = box.left(); x <= box.right(); ++x) {
        if (picture.pixelColor(x, box.top()) != Qt::white || picture.pixelColor(x, box.bottom()) != Qt::white)
            return false;
    }
    return true;
}

bool SystemFixture::tapInBox(QPoint point)
{
    if (!machine.await([this] { return showsBox(); }))
        return false;
    screen.tap(box.topLeft() + point);
    return true;
}
