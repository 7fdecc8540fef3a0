#include "uikit/dialogs/ccomp_diawait.h"

#include "core/globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QThread>
#include <QtConcurrentRun>

#include <utility>

namespace {

constexpr int timeToShowMs = 100;

} // namespace

CComp_DiaWait::CComp_DiaWait(std::function<void()> work, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint), m_work(std::move(work))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(64, 64);
    move((gShowW - width()) / 2, (gShowH - height()) / 2);

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap("./images/wait.png"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(picture);

    m_task = QtConcurrent::run([this] {
        QThread::msleep(timeToShowMs);
        m_work();
        QMetaObject::invokeMethod(this, &CComp_DiaWait::finish, Qt::QueuedConnection);
    });
}

CComp_DiaWait::~CComp_DiaWait()
{
    m_task.waitForFinished();
}

int CComp_DiaWait::exec()
{
    return m_finished ? Accepted : QDialog::exec();
}

void CComp_DiaWait::finish()
{
    m_finished = true;
    accept();
}

// The Escape key must not hand the caller results that are still being written.
void CComp_DiaWait::reject() {}
