/*
 * Gives a test its own temporary root and working directory, with helpers to wait and to handle
 * files. The constructor notes the outer root and directory before it changes them, and the
 * destructor puts them back.
 */
#include "support/sandbox.h"

#include "platform/files.h"
#include "platform/host.h"
#include "platform/writequeue.h"
#include "rig/root.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

Sandbox::Sandbox()
    : m_root(QDir::tempPath() + "/mould-monitor-XXXXXX"),
      m_outerRoot(platform::root()),
      m_outerDirectory(QDir::currentPath())
{
    if (!m_root.isValid())
        qFatal("No temporary folder for the sandbox");
    rig::layOutRoot(root());
    rig::layOutProgramFiles();
    QDir::setCurrent(rig::programFolder());
}

Sandbox::~Sandbox()
{
    // Pending writes have to end first, as the temporary root is deleted with m_root after this
    // body.
    platform::finishWrites();
    QDir::setCurrent(m_outerDirectory);
    // Without an outer root the variable stays, so that nothing that is still running can reach the real computer.
    if (!m_outerRoot.isEmpty())
        qputenv(platform::rootVariable, QFile::encodeName(m_outerRoot));
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of zero.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(1);
    }
    return true;
}

QByteArray fileContent(const QString& path)
{
    return platform::readFile(path).value_or(QByteArray());
}

void writeFile(const QString& path, const QByteArray& content)
{
    if (!QFileInfo(path).dir().mkpath(".") || !platform::replaceFile(path, content))
        qFatal("Can't write %s", qPrintable(path));
}
