// The framed dialog, the wait dialog and the text window.

#include "support/touchfixture.h"
#include "uikit/dialogs/c_type_com.h"
#include "uikit/dialogs/ccomp_dialogframe.h"
#include "uikit/dialogs/ccomp_diawait.h"
#include "uikit/dialogs/textshowwidget.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

using Dialogs = TouchFixture;

TEST_F(Dialogs, FrameKeepsItsOkButtonLastAndAcceptsAtThePress)
{
    CComp_DialogFrame dialog("Network");
    auto* first = new QPushButton;
    auto* second = new QPushButton;
    // The frame has its own OK button from the start, so each added widget has to go in before it,
    // in the order of the calls.
    dialog.addTitleWgt(first);
    dialog.addTitleWgt(second);

    user.willHandle<CComp_DialogFrame>([&](QDialog&) {
        QAbstractButton* ok = finger::findButton(&dialog, "确定");
        EXPECT_LT(first->x(), second->x());
        EXPECT_LT(second->x(), ok->x());
        // A press without a release: if the dialog waited for the whole click, exec() would not
        // return.
        finger::press(ok, {5, 5});
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(Dialogs, EveryPictureOfTheDialogStyleExists)
{
    QWidget target;
    CComp_DialogFrame::setDefaultWgt(&target, "QLabel{color:red;}");
    // The caller's rules come last, since in a style sheet the later of two equally specific rules
    // wins.
    EXPECT_TRUE(target.styleSheet().endsWith("}QLabel{color:red;}"));

    // The lazy .*? stops at the first closing bracket; a greedy one would run on to the last
    // bracket of the line.
    auto pictures = QRegularExpression(R"(url\((.*?)\))").globalMatch(target.styleSheet());
    // Without this a sheet that names no picture would pass unchecked.
    ASSERT_TRUE(pictures.hasNext());
    while (pictures.hasNext()) {
        const QString path = pictures.next().captured(1);
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
}

// The scroll-area rule carries a stray word; the rules around it must still hold.
TEST_F(Dialogs, ScrollAreaStyleDrawsItsGrooveAndHandle)
{
    QScrollArea area;
    area.setStyleSheet(C_Type_COM::getSlider());
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* inside = new QWidget;
    // With 2000 pixels inside an area of 400 the handle covers about a fifth of the bar. So 20
    // pixels from the top lies on the handle, and 20 from the bottom on the groove.
    inside->setFixedSize(100, 2000);
    area.setWidget(inside);
    area.resize(200, 400);
    finger::showWindow(&area);

    QScrollBar* bar = area.verticalScrollBar();
    const QImage look = bar->grab().toImage();
    const int middle = bar->width() / 2;
    EXPECT_EQ(look.pixelColor(middle, 20), QColor("#B7B7B7"));
    EXPECT_EQ(look.pixelColor(middle, bar->height() - 20), QColor("#FFFFFF"));
}

TEST_F(Dialogs, WaitEndsWithItsWorkAndNotWithTheEscapeKey)
{
    // Holds the work back until the Escape key was sent, so the dialog cannot have ended by itself
    // before the key arrives.
    QSemaphore mayEnd;
    const QThread* worker = nullptr;
    CComp_DiaWait wait([&] {
        mayEnd.acquire();
        worker = QThread::currentThread();
    });
    // Runs once exec() has started its event loop, as exec() blocks this thread.
    QTimer::singleShot(0, &wait, [&] {
        QTest::keyClick(&wait, Qt::Key_Escape);
        mayEnd.release();
    });
    EXPECT_EQ(wait.exec(), QDialog::Accepted);
    EXPECT_TRUE(worker && worker != QThread::currentThread());
}

TEST_F(Dialogs, WaitCopesWithAnEarlyEndAndAnEarlyDestruction)
{
    CComp_DiaWait early([] {});
    // The work is over before exec() is called. The call must then return at once instead of
    // waiting for an end that has already passed.
    ASSERT_TRUE(waitUntil([&] { return early.result() == QDialog::Accepted; }));
    EXPECT_EQ(early.exec(), QDialog::Accepted);

    bool done = false;
    {
        // The destructor has to wait for the work, which writes to a local variable of this test.
        // That is also why done can be read right after the block.
        const CComp_DiaWait abandoned([&] { done = true; });
    }
    EXPECT_TRUE(done);
}

TEST_F(Dialogs, TextWindowAnnouncesItsClosing)
{
    TextShowWidget window;
    const QSignalSpy closings(&window, &TextShowWidget::sigHideWidget);
    finger::showWindow(&window);
    finger::tap(window.findChild<QPushButton*>());
    EXPECT_EQ(closings.size(), 1);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
