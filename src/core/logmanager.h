// The technical logs: files away those of the last run, sets up glog, and keeps critical messages and crash reports.
#pragma once

#include <QObject>

class LogManager : public QObject {
    Q_OBJECT

public:
    explicit LogManager(QObject* parent = nullptr);

    static void outputMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static void sigcrash(int sig);

    static LogManager* __instance;
};
