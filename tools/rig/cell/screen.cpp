#include "rig/cell/screen.h"

#include "platform/host.h"

#include <QRegularExpression>

#include <X11/extensions/XTest.h>

namespace rig {
namespace {

constexpr char memoryFolder[] = "/var";
constexpr int bytesPerPixel = 4;

// Far from the desktop's, which a server without a socket file would not know to be taken.
constexpr int firstDisplay = 200;
constexpr int lastDisplay = 299;

// Takes the first display that is free, and returns it.
QByteArray startServer(ChildProcess& server, QSize size)
{
    // Without a socket file, servers in different network namespaces can't take each other's display.
    const QString options =
        ":%1 -displayfd 1 -nolisten tcp -nolisten unix -noreset -nocursor -screen 0 %2x%3x24 -fbdir";
    server.setStandardErrorFile(platform::hostPath("/var/screen.log"));
    for (int display = firstDisplay; display <= lastDisplay; ++display) {
        server.start("Xvfb", options.arg(display).arg(size.width()).arg(size.height()).split(' ')
                                 << platform::hostPath(memoryFolder));
        while (!server.canReadLine() && server.waitForReadyRead(-1)) {
        }
        if (server.canReadLine())
            return ':' + server.readLine().trimmed();
        server.end();
    }
    qFatal("Xvfb does not start");
}

} // namespace

Screen::Screen(QSize size)
    : m_size(size),
      m_display(startServer(m_server, size)),
      m_connection(XOpenDisplay(m_display), XCloseDisplay),
      m_memory(platform::hostPath(memoryFolder) + "/Xvfb_screen0")
{
    // The server keeps the screen as a window dump, which ends with the pixels.
    const int bytes = size.width() * size.height() * bytesPerPixel;
    if (m_memory.open(QIODevice::ReadOnly))
        m_pixels = m_memory.map(m_memory.size() - bytes, bytes);
    if (!m_connection || !m_pixels)
        qFatal("The virtual screen can't be reached");
}

bool Screen::hasDesktop()
{
    return decltype(m_connection)(XOpenDisplay(nullptr), XCloseDisplay) != nullptr;
}

QProcessEnvironment Screen::environment() const
{
    // A panel has none of the scales, themes and input methods that a desktop gives its programs.
    const QRegularExpression ofDesktop("^QT_(?!LOGGING)|DESKTOP|SESSION|WAYLAND");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys().filter(ofDesktop))
        environment.remove(name);
    environment.insert("DISPLAY", m_display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

QImage Screen::picture() const
{
    // The server leaves the fourth byte of a pixel undefined.
    return QImage(m_pixels, m_size.width(), m_size.height(), QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_RGB32);
}

void Screen::press(QPoint point)
{
    move(point);
    XTestFakeButtonEvent(m_connection.get(), Button1, True, CurrentTime);
    XSync(m_connection.get(), False);
}

void Screen::move(QPoint point)
{
    XTestFakeMotionEvent(m_connection.get(), 0, point.x(), point.y(), CurrentTime);
    XSync(m_connection.get(), False);
}

void Screen::release()
{
    XTestFakeButtonEvent(m_connection.get(), Button1, False, CurrentTime);
    XSync(m_connection.get(), False);
}

void Screen::tap(QPoint point)
{
    press(point);
    release();
}

} // namespace rig
