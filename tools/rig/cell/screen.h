// The panel's touch screen: a virtual X screen that can be looked at and touched. Its memory lies in the root.
#pragma once

#include "rig/cell/childprocess.h"

#include <QFile>
#include <QImage>

#include <memory>

struct _XDisplay;

namespace rig {

constexpr QSize largeScreen(1920, 1080);
constexpr QSize smallScreen(1024, 768);

class Screen {
public:
    explicit Screen(QSize size);

    // Whether this computer has a desktop of its own, on which a window can be shown.
    static bool hasDesktop();

    QSize size() const { return m_size; }
    // What puts a program on this screen.
    QProcessEnvironment environment() const;

    // Any thread may look.
    QImage picture() const;

    // The touches are real events of the X server.
    void press(QPoint point);
    void move(QPoint point);
    void release();
    void tap(QPoint point);

private:
    QSize m_size;
    ChildProcess m_server;
    QByteArray m_display;
    std::unique_ptr<_XDisplay, int (*)(_XDisplay*)> m_connection;
    QFile m_memory;
    const uchar* m_pixels = nullptr;
};

} // namespace rig
