// A Video4Linux device, read and decoded through FFmpeg. Its pictures are grey in colour mode too.
#include "cameras/devices/families/families.h"

#include "cameras/devices/video4linux/videofilter.h"
#include "cameras/discovery/discovery.h"
#include "platform/host.h"

#include <QFile>

namespace {

constexpr int nodesPerCamera = 2; // The second carries no pictures.
constexpr int lastNode = 63;
constexpr int packetsPerFrame = 3; // The others are dropped undecoded.

constexpr const char* inputOptions[][2] = {
    {"input_format", "mjpeg"},
    {"framerate", "10"},
    {"video_size", "1920*1080"},
    {"listen_timeout", "3"},
};

void registerFFmpeg()
{
    static std::once_flag once;
    std::call_once(once, [] {
        avdevice_register_all();
        av_log_set_level(AV_LOG_QUIET);
    });
}

// Under a stand-in root the device is a file of MJPEG pictures.
FFmpegPtr<AVFormatContext> openNode(int node)
{
    const QByteArray path = QFile::encodeName(platform::hostPath(QString("/dev/video%1").arg(node)));
    const AVInputFormat* format = av_find_input_format(platform::root().isEmpty() ? "video4linux2" : "mjpeg");
    AVDictionary* options = nullptr;
    for (const auto& [name, value] : inputOptions)
        av_dict_set(&options, name, value, 0);

    AVFormatContext* input = nullptr;
    avformat_open_input(&input, path.constData(), format, &options);
    av_dict_free(&options);
    return FFmpegPtr<AVFormatContext>(input);
}

// A camera that was replugged gets a node behind those that the cameras had at first.
FFmpegPtr<AVFormatContext> openInput(int index)
{
    FFmpegPtr<AVFormatContext> input = openNode(nodesPerCamera * index);
    for (int node = nodesPerCamera * getCameraTypeCount(CameraType::Video4Linux); !input && node <= lastNode; ++node)
        input = openNode(node);
    return input;
}

const AVStream* lastVideoStream(const AVFormatContext& input)
{
    const AVStream* video = nullptr;
    for (unsigned i = 0; i < input.nb_streams; ++i)
        if (input.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            video = input.streams[i];
    return video;
}

FFmpegPtr<AVCodecContext> openDecoder(const AVStream& stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    FFmpegPtr<AVCodecContext> decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream.codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return nullptr;
    return decoder;
}

// Centres a grey frame on the canvas: a smaller one gets a black border, a larger one loses its rim.
void avframe_to_cvmat(const AVFrame& frame, cv::Mat& canvas)
{
    const cv::Mat picture(frame.height, frame.width, CV_8UC1, frame.data[0], frame.linesize[0]);
    const cv::Point offset((canvas.cols - picture.cols) / 2, (canvas.rows - picture.rows) / 2);
    const cv::Rect covered = cv::Rect(offset, picture.size()) & cv::Rect({}, canvas.size());
    if (covered.size() != canvas.size())
        canvas = 0;
    picture(covered - offset).copyTo(canvas(covered));
}

class Video4LinuxDevice : public CameraDevice {
public:
    using CameraDevice::CameraDevice;

    std::optional<cv::Size> open() override
    {
        registerFFmpeg();
        m_input = openInput(info().index);
        if (!m_input || avformat_find_stream_info(m_input.get(), nullptr) < 0)
            return std::nullopt;
        m_stream = lastVideoStream(*m_input);
        m_decoder = m_stream ? openDecoder(*m_stream) : nullptr;
        if (!m_decoder || !m_packet || !m_decoded || !m_filtered)
            return std::nullopt;
        m_filter.emplace(*m_decoder, *m_stream);
        return cv::Size(m_decoder->width, m_decoder->height);
    }

    void close() override
    {
        m_filter.reset();
        m_decoder.reset();
        m_input.reset();
    }

    NextPass acquire() override
    {
        av_packet_unref(m_packet.get());
        // An unplugged device fails at once, and would keep a core busy without the pause.
        if (av_read_frame(m_input.get(), m_packet.get()) < 0)
            return NextPass::AfterPause;
        if (m_packet->stream_index != m_stream->index || !isFrameDue() || !decode() ||
            !m_filter->apply(*m_decoded, *m_filtered))
            return NextPass::AtOnce;

        m_canvas.create(frames().size(), CV_8UC1);
        avframe_to_cvmat(*m_filtered, m_canvas);
        frames().deliverGrey(m_canvas.data);
        return NextPass::AfterPause;
    }

    void applySharpness(const ImageSettings& settings) override { CheckUSBCameraParam(settings); }
    void applyContrast(const ImageSettings& settings) override { CheckUSBCameraParam(settings); }
    void applyGamma(const ImageSettings& settings) override { CheckUSBCameraParam(settings); }

    void restoreDefaults(ImageSettings& settings) override
    {
        settings.contrast = 140;
        settings.gamma = 40;
        settings.sharpness = 0;
    }

private:
    void CheckUSBCameraParam(const ImageSettings& settings) { m_filter->init_filters(filterDescription(settings)); }

    bool isFrameDue()
    {
        m_packetCount = (m_packetCount + 1) % packetsPerFrame;
        return m_packetCount == 0;
    }

    bool decode()
    {
        return avcodec_send_packet(m_decoder.get(), m_packet.get()) >= 0 &&
               avcodec_receive_frame(m_decoder.get(), m_decoded.get()) >= 0;
    }

    FFmpegPtr<AVFormatContext> m_input;
    const AVStream* m_stream = nullptr;
    FFmpegPtr<AVCodecContext> m_decoder;
    std::optional<VideoFilter> m_filter;
    FFmpegPtr<AVPacket> m_packet{av_packet_alloc()};
    FFmpegPtr<AVFrame> m_decoded{av_frame_alloc()};
    FFmpegPtr<AVFrame> m_filtered{av_frame_alloc()};
    int m_packetCount = 0;
    cv::Mat m_canvas;
};

} // namespace

std::unique_ptr<CameraDevice> makeVideo4LinuxDevice(const DeviceContext& context)
{
    return std::make_unique<Video4LinuxDevice>(context);
}
