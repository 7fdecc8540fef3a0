#include "addonlink/cls_netmn.h"
#include "app/mapplication.h"
#include "core/fonts.h"
#include "core/logmanager.h"
#include "core/panel.h"
#include "core/texts.h"
#include "mainwindow/deduzividu.h"
#include "platform/paneldevice.h"
#include "uikit/skin.h"

#include <QDebug>
#include <QTextCodec>

int main(int argc, char** argv)
{
    platform::requestPortAccess();
    gfLED = platform::openPanelDevice();

    MApplication application(argc, argv);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    LogManager logManager;
    LogManager::__instance = &logManager;
    qInfo() << "application" << MONITOR_VERSION << " release";

    CLS_NETMN link;
    link.InitStart();

    fillTextTable();
    installFonts();
    loadSkin();

    DeDuZividu window;
    window.showFullScreen();
    return MApplication::exec();
}
