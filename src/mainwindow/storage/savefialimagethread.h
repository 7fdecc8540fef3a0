// The alarm-image thread: writes the result pictures that the cycle has handed over, and keeps their folders small.
#pragma once

#include "core/monitorstate.h"

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

struct FiledPicture {
    int camera = 0;
    int detection = 0;
    PictureKind kind = PictureKind::Ng;
    int hour = 0;
    QString path; // Empty if the file could not be written.
};
Q_DECLARE_METATYPE(FiledPicture)

class SaveFialImageThread : public QThread {
    Q_OBJECT

public:
    // Starts with nothing handed over.
    SaveFialImageThread();
    ~SaveFialImageThread() override;

signals:
    // For each picture, written or not, in order.
    void pictureFiled(const FiledPicture& picture);

protected:
    void run() override;

private:
    void filePending(int camera, int detection);
    // False once the thread is to end.
    bool pause(std::chrono::milliseconds time);

    std::mutex m_mutex;
    std::condition_variable m_endRequested;
    bool m_ending = false;
};
