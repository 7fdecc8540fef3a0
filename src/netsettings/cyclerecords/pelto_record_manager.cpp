#include "netsettings/cyclerecords/pelto_record_manager.h"

#include "netsettings/jsonfile.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QDir>

Pelto_Record_Manager* Pelto_Record_Manager::_instance = nullptr;

namespace {

using Settings = Pelto_Record_Manager::Settings;

constexpr char settingsFile[] = "./ved_adi/pelto_record.json";
constexpr char dayFileFolder[] = "ved_adi/workspace/pelto_record/Videoimage/CycleLog/";
constexpr int olderFilesKept = 30;

constexpr std::pair<const char*, QString Settings::*> settingKeys[] = {
    {"machineID", &Settings::machineID},
    {"productID", &Settings::productID},
    {"holenum", &Settings::holenum},
    {"lastIP", &Settings::lastIP},
};

// Every field ends with a comma, so none may hold one; nor a line break.
QByteArray formLine(const QStringList& fields)
{
    QString line;
    for (QString field : fields)
        line += field.replace(',', ' ').replace('\r', ' ').replace('\n', ' ') + ',';
    return line.toUtf8() + '\n';
}

// The time is negative when the clock was set back.
QString inSeconds(int tenths)
{
    tenths = std::max(tenths, 0);
    return QString::number(tenths / 10) + '.' + QString::number(tenths % 10);
}

} // namespace

Pelto_Record_Manager::Pelto_Record_Manager(QObject* parent) : QObject(parent)
{
    _instance = this;
    QDir().mkpath(dayFileFolder);
    init();
}

Pelto_Record_Manager::~Pelto_Record_Manager()
{
    if (_instance == this)
        _instance = nullptr;
}

Pelto_Record_Manager& Pelto_Record_Manager::instance()
{
    return _instance ? *_instance : *new Pelto_Record_Manager(QCoreApplication::instance());
}

QStringList Pelto_Record_Manager::columnTitles()
{
    return {"记录数", "机台号", "产品名", "生产穴数", "日期", "记录时间", "周期计时", "IP地址"};
}

QStringList Pelto_Record_Manager::dayFiles()
{
    QStringList files = QDir(dayFileFolder).entryList({"*.txt"}, QDir::Files, QDir::Name | QDir::Reversed);
    for (QString& file : files)
        file.prepend(dayFileFolder);
    return files;
}

void Pelto_Record_Manager::init()
{
    const QJsonObject file = readJsonFile(settingsFile).value_or(QJsonObject());
    for (const auto& [key, field] : settingKeys) {
        if (file.contains(key))
            m_settings.*field = file[key].toString();
    }
}

bool Pelto_Record_Manager::save() const
{
    QJsonObject file;
    for (const auto& [key, field] : settingKeys)
        file[key] = m_settings.*field;
    return replaceJsonFile(settingsFile, file);
}

void Pelto_Record_Manager::slotUpdate(int cycleTime)
{
    const QDateTime now = platform::now();
    const QString day = now.date().toString(Qt::ISODate);
    slotupdatefile(
        formLine({QString::number(++m_recordCounter), m_settings.machineID, m_settings.productID, m_settings.holenum,
                  day, now.time().toString(Qt::ISODate), inSeconds(cycleTime), m_settings.lastIP}),
        day);
}

void Pelto_Record_Manager::slotupdatefile(const QByteArray& line, const QString& day)
{
    const QString path = dayFileFolder + day + ".txt";
    const bool isHeld = m_dayFile.isOpen() && m_dayFile.fileName() == path && QFile::exists(path);
    if (isHeld || holdDayFile(path))
        m_dayFile.write(line);
}

bool Pelto_Record_Manager::holdDayFile(const QString& path)
{
    m_dayFile.close();
    QDir().mkpath(dayFileFolder);
    chkfilenum();

    m_dayFile.setFileName(path);
    if (!m_dayFile.open(QIODevice::Append | QIODevice::Unbuffered))
        return false;
    if (m_dayFile.size() == 0)
        m_dayFile.write(formLine(columnTitles()));
    return true;
}

void Pelto_Record_Manager::chkfilenum()
{
    for (const QString& file : dayFiles().mid(olderFilesKept))
        QFile::remove(file);
}
