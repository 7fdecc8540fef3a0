// The player that decodes a network camera's stream into YV12 pictures.
// A binding to libPlayCtrl makes these calls:
//
//   getPort          PlayM4_GetPort
//   ~Port            PlayM4_Stop, PlayM4_CloseStream, PlayM4_FreePort
//   openStream       PlayM4_SetStreamOpenMode, PlayM4_OpenStream
//   the display      PlayM4_SetDisplayCallBackEx, PlayM4_SetDisplayBuf
//   play, inputData  PlayM4_Play, PlayM4_InputData
//   lastError        PlayM4_GetLastError
#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::sdk::player {

constexpr int bufferFullError = 11;

// Destroying the port stops it, closes its stream and frees it.
class Port {
public:
    virtual ~Port() = default;

    // Opens the stream in real-time mode.
    [[nodiscard]] virtual bool openStream(const QByteArray& header, int sourceBufferBytes) = 0;
    // The callback runs on a thread of the player, and its picture is valid during the call.
    [[nodiscard]] virtual bool setDisplayCallback(std::function<void(const std::uint8_t*, std::size_t)> callback) = 0;
    [[nodiscard]] virtual bool setDisplayBuffers(int count) = 0;
    [[nodiscard]] virtual bool play() = 0;
    [[nodiscard]] virtual bool inputData(const QByteArray& data) = 0;
    virtual int lastError() = 0;
};

// Null if none is free.
std::unique_ptr<Port> getPort();

} // namespace platform::sdk::player
