// A fresh panel for one test or measurement: a temporary root with the stand-in tools, and a program folder in the
// factory state as the working directory.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QString m_outerRoot;
    QString m_outerDirectory;
};

// Runs the event loop until the condition holds. False if it did not in time.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout = std::chrono::seconds(20));

// An empty text for a file that can't be read.
QByteArray fileContent(const QString& path);
// Creates the file's folder too.
void writeFile(const QString& path, const QByteArray& content);
