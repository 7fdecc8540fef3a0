#include "rig/standintools.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace rig {
namespace {

// Whatever went wrong with the root, the rig must not touch the real computer.
QString rootPath(const QString& path)
{
    if (platform::root().isEmpty())
        qFatal("%s is not set", platform::rootVariable);
    return platform::hostPath(path);
}

QString callsFile()
{
    return rootPath("/var/tool-calls");
}

QString scriptFile(const QString& name)
{
    return rootPath("/etc/tools/" + name + ".json");
}

QString toolFile(const QString& name)
{
    // A name with a slash is used as it is, so a relative one depends on the working folder.
    return name.contains('/') ? name : rootPath("/bin/" + name);
}

void put(const QString& path, const QByteArray& content)
{
    if (!QFileInfo(path).dir().mkpath(".") || !platform::replaceFile(path, content))
        qFatal("Can't write %s", qPrintable(path));
}

} // namespace

void installTool(const QString& name)
{
    // QFile::link() does not replace an existing file, so an old link has to go first.
    removeTool(name);
    QFile::link(builtFile("bin/rig-tool"), toolFile(name));
}

void removeTool(const QString& name)
{
    QFile::remove(toolFile(name));
}

void scriptTool(const QString& name, const ToolScript& script)
{
    // The output may hold any bytes, while a JSON string holds only text, hence Base64.
    const QJsonObject json{{"output", QString::fromLatin1(script.output.toBase64())},
                           {"exitCode", script.exitCode},
                           {"delayMs", script.delayMs}};
    put(scriptFile(name), QJsonDocument(json).toJson());
}

ToolScript toolScript(const QString& name)
{
    // Without a script the empty object yields no output, exit code 0 and no delay, so a tool
    // succeeds by default.
    const QJsonDocument json = QJsonDocument::fromJson(platform::readFile(scriptFile(name)).value_or("{}"));
    return {QByteArray::fromBase64(json["output"].toString().toLatin1()), json["exitCode"].toInt(),
            json["delayMs"].toInt()};
}

std::vector<QStringList> toolCalls()
{
    std::vector<QStringList> calls;
    // The newline at the end of the log leaves an empty last piece. It does not parse as an array
    // and is skipped.
    for (const QByteArray& line : platform::readFile(callsFile()).value_or(QByteArray()).split('\n')) {
        if (const QJsonDocument call = QJsonDocument::fromJson(line); call.isArray())
            calls.push_back(call.toVariant().toStringList());
    }
    return calls;
}

std::vector<QStringList> toolCalls(const QString& name)
{
    std::vector<QStringList> calls;
    for (const QStringList& call : toolCalls()) {
        if (call.first() == name)
            calls.emplace_back(call.mid(1));
    }
    return calls;
}

void recordToolCall(const QStringList& nameAndArguments)
{
    QFile file(callsFile());
    // Compact JSON escapes a newline within an argument, so each call stays on one line, as
    // toolCalls() needs.
    if (file.open(QIODevice::Append))
        file.write(QJsonDocument(QJsonArray::fromStringList(nameAndArguments)).toJson(QJsonDocument::Compact) + '\n');
}

void setClock(const QDateTime& time)
{
    // Kept as a difference in whole seconds, so the clock runs on: an hour ahead is stored as
    // 3600.
    const qint64 offset = time.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
    put(rootPath(platform::clockOffsetFile), QByteArray::number(offset));
}

void plugUsbStick()
{
    scriptTool("blkid", {"/dev/sda1: UUID=\"5f0c\" TYPE=\"ext4\"\n/dev/sdb1: LABEL=\"STICK\" TYPE=\"vfat\"\n"});
}

// From /b/bin/run, "run.lock" becomes /b/run.lock. /proc/self/exe names the real executable, so
// this also works in a tool that was started through its link. cleanPath() resolves the ".." as
// text, since the system could not step up from a file.
QString builtFile(const QString& path)
{
    // Every program of the build is in its folder bin/.
    return QDir::cleanPath(QFile::symLinkTarget("/proc/self/exe") + "/../../" + path);
}

} // namespace rig
