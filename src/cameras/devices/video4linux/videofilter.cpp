#include "cameras/devices/video4linux/videofilter.h"

#include <QStringList>

namespace {

int logged(int error, const char* message)
{
    av_log(nullptr, AV_LOG_ERROR, "%s", message);
    return error;
}

AVFilterInOut* openEnd(const char* name, AVFilterContext* filter)
{
    AVFilterInOut* end = avfilter_inout_alloc();
    if (end) {
        end->name = av_strdup(name);
        end->filter_ctx = filter;
    }
    return end;
}

int parseBetween(AVFilterGraph& graph, AVFilterContext* source, AVFilterContext* sink, const QString& description)
{
    AVFilterInOut* outputs = openEnd("in", source);
    AVFilterInOut* inputs = openEnd("out", sink);
    const int result = outputs && inputs
                           ? avfilter_graph_parse_ptr(&graph, qPrintable(description), &inputs, &outputs, nullptr)
                           : AVERROR(ENOMEM);
    avfilter_inout_free(&outputs);
    avfilter_inout_free(&inputs);
    return result;
}

} // namespace

QString filterDescription(const ImageSettings& settings)
{
    const auto contrastPart = [](float contrast) { return QString::asprintf("contrast=%f:", contrast); };
    QString equaliser;
    if (settings.contrast != 0)
        equaliser += contrastPart(static_cast<float>(settings.contrast) * 0.02F - 2);
    if (settings.gamma != 0)
        equaliser += QString::asprintf("gamma=%f", static_cast<float>(settings.gamma) * 0.0396F + 0.1F);

    QStringList filters;
    if (!equaliser.isEmpty())
        filters << "eq=" + equaliser;
    if (settings.sharpness != 0)
        filters << QString::asprintf("unsharp=5:5:%f", static_cast<float>(settings.sharpness) * 0.05F);
    return filters.isEmpty() ? "eq=" + contrastPart(1.2F) : filters.join(',');
}

VideoFilter::VideoFilter(const AVCodecContext& decoder, const AVStream& stream)
    : m_sourceArguments(QString::asprintf("video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                                          decoder.width, decoder.height, decoder.pix_fmt, stream.time_base.num,
                                          stream.time_base.den, decoder.sample_aspect_ratio.num,
                                          decoder.sample_aspect_ratio.den)
                            .toLatin1())
{
}

int VideoFilter::init_filters(const QString& description)
{
    Graph graph{FFmpegPtr<AVFilterGraph>(avfilter_graph_alloc())};
    if (!graph.filters)
        return AVERROR(ENOMEM);
    // The other cores are the inspection's.
    graph.filters->nb_threads = 1;

    int result = createEnds(graph);
    if (result >= 0)
        result = parseBetween(*graph.filters, graph.source, graph.sink, description);
    if (result >= 0)
        result = avfilter_graph_config(graph.filters.get(), nullptr);
    if (result < 0)
        return result;

    const std::lock_guard lock(m_mutex);
    m_graph = std::move(graph);
    return 0;
}

bool VideoFilter::apply(AVFrame& decoded, AVFrame& filtered)
{
    av_frame_unref(&filtered);
    const std::lock_guard lock(m_mutex);
    return m_graph.filters && av_buffersrc_add_frame_flags(m_graph.source, &decoded, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0 &&
           av_buffersink_get_frame(m_graph.sink, &filtered) >= 0;
}

int VideoFilter::createEnds(Graph& graph) const
{
    int result = avfilter_graph_create_filter(&graph.source, avfilter_get_by_name("buffer"), "in",
                                              m_sourceArguments.constData(), nullptr, graph.filters.get());
    if (result < 0)
        return logged(result, "Cannot create buffer source\n");

    result = avfilter_graph_create_filter(&graph.sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                          graph.filters.get());
    if (result < 0)
        return logged(result, "Cannot create buffer sink\n");

    const AVPixelFormat grey = AV_PIX_FMT_GRAY8;
    result = av_opt_set_bin(graph.sink, "pix_fmts", reinterpret_cast<const std::uint8_t*>(&grey), sizeof grey,
                            AV_OPT_SEARCH_CHILDREN);
    return result < 0 ? logged(result, "Cannot set output pixel format\n") : 0;
}
