// The cycle records: one line for every moulding cycle, in a file for each day. GUI thread only.
#pragma once

#include <QFile>
#include <QObject>
#include <QStringList>

class Pelto_Record_Manager : public QObject {
public:
    // What every line says about the machine and its production.
    struct Settings {
        QString machineID = "A01";
        QString productID = "P01";
        QString holenum = "2";
        QString lastIP = "0.0.0.0";
    };

    // Creates the folder of the day files and loads the settings.
    explicit Pelto_Record_Manager(QObject* parent = nullptr);
    ~Pelto_Record_Manager() override;

    // The manager that exists; if there is none, a new one that the application object owns.
    static Pelto_Record_Manager& instance();
    static Pelto_Record_Manager* _instance;

    // The names of a line's fields, as the first line of a day file has them.
    static QStringList columnTitles();
    // The paths of the day files, newest first.
    static QStringList dayFiles();

    const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& settings) { m_settings = settings; }
    // Loads the settings file over the current values.
    void init();
    [[nodiscard]] bool save() const;

    // Writes the line of the cycle that starts now. The time since the last start is in tenths of a second.
    void slotUpdate(int cycleTime);

private:
    void slotupdatefile(const QByteArray& line, const QString& day);
    bool holdDayFile(const QString& path);
    static void chkfilenum();

    Settings m_settings;
    QFile m_dayFile;
    int m_recordCounter = 0;
};
