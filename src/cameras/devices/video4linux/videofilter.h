// The filter graph that gives a Video4Linux device its contrast, gamma and sharpness, and makes its pictures grey.
// It may be rebuilt while another thread filters.
#pragma once

#include "cameras/devices/imagesettings.h"
#include "cameras/devices/video4linux/ffmpeg.h"

#include <QString>

#include <mutex>

QString filterDescription(const ImageSettings& settings);

class VideoFilter {
public:
    // For the pictures that this decoder makes of this stream.
    VideoFilter(const AVCodecContext& decoder, const AVStream& stream);

    // 0, or FFmpeg's negative error code; the previous graph then stays.
    int init_filters(const QString& description);

    [[nodiscard]] bool apply(AVFrame& decoded, AVFrame& filtered);

private:
    struct Graph {
        FFmpegPtr<AVFilterGraph> filters;
        AVFilterContext* source = nullptr;
        AVFilterContext* sink = nullptr;
    };

    int createEnds(Graph& graph) const;

    QByteArray m_sourceArguments;
    std::mutex m_mutex;
    Graph m_graph;
};
