// The alarm-image thread: writes the result pictures that the cycle has handed over, and keeps their folders small.
#pragma once

#include "core/monitorstate.h"

#include <QDateTime>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

struct FiledPicture {
    int camera = 0;
    int detection = 0;
    PictureKind kind = PictureKind::Ng;
    QDateTime taken; // When it was stamped.
    QString path;    // Empty if the file could not be written.
};

class SaveFialImageThread : public QThread {
    Q_OBJECT

public:
    // Starts with nothing handed over.
    SaveFialImageThread();
    ~SaveFialImageThread() override;

    // Each picture once, written or not, in order.
    std::vector<FiledPicture> takeFiled();

signals:
    void pictureFiled();

protected:
    void run() override;

private:
    void filePending(int camera, int detection);
    void announce(FiledPicture picture);
    // False once the thread is to end.
    bool pause(std::chrono::milliseconds time);

    std::mutex m_mutex;
    std::condition_variable m_endRequested;
    bool m_ending = false;
    std::vector<FiledPicture> m_filed;
};
