// The framed dialog, the wait dialog and the text window.

#include "support/touchfixture.h"
#include "uikit/dialogs/ccomp_dialogframe.h"
#include "uikit/dialogs/ccomp_diawait.h"
#include "uikit/dialogs/textshowwidget.h"

#include <QPushButton>
#include <QRegularExpression>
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
    dialog.addTitleWgt(first);
    dialog.addTitleWgt(second);

    user.willHandle<CComp_DialogFrame>([&](QDialog&) {
        QAbstractButton* ok = finger::findButton(&dialog, "确定");
        EXPECT_LT(first->x(), second->x());
        EXPECT_LT(second->x(), ok->x());
        finger::press(ok, {5, 5});
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(Dialogs, EveryPictureOfTheDialogStyleExists)
{
    QWidget target;
    CComp_DialogFrame::setDefaultWgt(&target, "QLabel{color:red;}");
    EXPECT_TRUE(target.styleSheet().endsWith("}QLabel{color:red;}"));

    auto pictures = QRegularExpression(R"(url\((.*?)\))").globalMatch(target.styleSheet());
    ASSERT_TRUE(pictures.hasNext());
    while (pictures.hasNext()) {
        const QString path = pictures.next().captured(1);
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
}

TEST_F(Dialogs, WaitEndsWithItsWorkAndNotWithTheEscapeKey)
{
    QSemaphore mayEnd;
    const QThread* worker = nullptr;
    CComp_DiaWait wait([&] {
        mayEnd.acquire();
        worker = QThread::currentThread();
    });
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
    ASSERT_TRUE(waitUntil([&] { return early.result() == QDialog::Accepted; }));
    EXPECT_EQ(early.exec(), QDialog::Accepted);

    bool done = false;
    {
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
