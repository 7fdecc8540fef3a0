/*
 * Runs a callable through std::async behind a small frameless picture. The worker announces its
 * end by a queued signal, so finish() runs on the dialog's own thread, joins the worker and closes
 * the dialog.
 */
#include "uikit/dialogs/ccomp_diawait.h"

#include "core/globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QThread>

#include <utility>

namespace {

constexpr int timeToShowMs = 100;

} // namespace

CComp_DiaWait::CComp_DiaWait(std::function<void()> work, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(64, 64);
    move((gShowW - width()) / 2, (gShowH - height()) / 2);

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap("./images/wait.png"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(picture);

    connect(this, &CComp_DiaWait::workEnded, this, &CComp_DiaWait::finish, Qt::QueuedConnection);
    m_task = std::async(std::launch::async, [this, work = std::move(work)] {
        QThread::msleep(timeToShowMs);
        work();
        emit workEnded();
    });
}

CComp_DiaWait::~CComp_DiaWait()
{
    m_task.wait();
}

int CComp_DiaWait::exec()
{
    // finish() may already have run, if events were handled between construction and this call.
    // Its accept() then came too early to end a loop that starts here.
    return m_finished ? Accepted : QDialog::exec();
}

void CComp_DiaWait::finish()
{
    m_task.wait();
    m_finished = true;
    accept();
}

// The Escape key must not hand the caller results that are still being written.
void CComp_DiaWait::reject() {}
