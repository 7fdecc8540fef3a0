// Hikvision network and thermal cameras: a login, configuration records, and a stream for the player to decode.
// A binding to libhcnetsdk makes these calls:
//
//   initialise, ~Library  NET_DVR_Init, NET_DVR_Cleanup
//   setUpLog              NET_DVR_SetLogToFile, NET_DVR_SetLogPrint
//   lastError             NET_DVR_GetLastError
//   the local addresses   NET_DVR_GetLocalIP, NET_DVR_SetValidIP
//   the connection        NET_DVR_SetConnectTime, NET_DVR_SetReconnect
//   logIn, ~Session       NET_DVR_Login_V40, NET_DVR_Logout
//   getConfig, setConfig  NET_DVR_GetDVRConfig, NET_DVR_SetDVRConfig
//   getDeviceConfig       NET_DVR_GetDeviceConfig
//   the standard records  NET_DVR_GetSTDConfig, NET_DVR_SetSTDConfig
//   focusOnePush          NET_DVR_FocusOnePush
//   the stream            NET_DVR_RealPlay_V40, NET_DVR_SetRealDataCallBackEx, NET_DVR_StopRealPlay
#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform::sdk::network {

enum class Command {
    GetCompression = 3216,
    GetDisplay = 3305,
    SetDisplay = 3306,
    GetCameraParameters = 3368,
    SetCameraParameters = 3369,
    GetBasicThermometry = 3621,
    SetBasicThermometry = 3622,
    GetThermometryPreset = 3624,
    SetThermometryPreset = 3625,
    GetThermometryMode = 6765,
    SetThermometryMode = 6766,
    GetRuleTemperature = 23001,
};

struct Login {
    QString address;
    int port = 0;
    QString user;
    QString password;
};

enum class StreamData { Header = 1, Payload = 2 };

// Destroying the session logs out. A record that is read must already have its size.
class Session {
public:
    virtual ~Session() = default;

    virtual QString serialNumber() = 0;

    virtual bool getConfig(Command command, int channel, QByteArray& record) = 0;
    virtual bool setConfig(Command command, int channel, const QByteArray& record) = 0;
    virtual bool getDeviceConfig(Command command, const QByteArray& condition, QByteArray& record) = 0;
    virtual bool getStandardConfig(Command command, const QByteArray& condition, QByteArray& record) = 0;
    virtual bool setStandardConfig(Command command, const QByteArray& condition, const QByteArray& record) = 0;
    virtual bool focusOnePush(int channel) = 0;

    // The callback runs on a thread of the library, and is not called once stopRealPlay has returned.
    [[nodiscard]] virtual bool startRealPlay(const QByteArray& previewRecord) = 0;
    [[nodiscard]] virtual bool setStreamCallback(std::function<void(StreamData, const QByteArray&)> callback) = 0;
    virtual void stopRealPlay() = 0;
};

// One user's hold on the library. It is initialised for the first and cleaned up after the last, so that closing one
// camera does not cut off another. Sessions must go first.
class Library {
public:
    virtual ~Library() = default;

    // At most 16.
    virtual std::optional<QStringList> localAddresses() = 0;
    virtual void selectLocalAddress(int index) = 0;
    virtual void setConnectTime(std::chrono::milliseconds timeout, int tries) = 0;
    virtual void setReconnect(std::chrono::milliseconds interval) = 0;

    // Null if it failed.
    virtual std::unique_ptr<Session> logIn(const Login& login) = 0;
};

std::unique_ptr<Library> initialise();

// Has the library print its log, and write it into this folder.
void setUpLog(int level, const QString& folder);

// Why this thread's last call failed.
int lastError();

} // namespace platform::sdk::network
