#include "cameras/station/framefiles.h"

#include "platform/files.h"

#include <QBuffer>
#include <QtDebug>
#include <QtEndian>
#include <opencv2/imgproc.hpp>

namespace {

cv::Mat pixelsOf(const QImage& image, int type)
{
    return {image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
            static_cast<std::size_t>(image.bytesPerLine())};
}

// Refers to the frame's pixels. Qt gives a grey BMP its colour table by itself.
QImage imageOver(const cv::Mat& frame)
{
    return {static_cast<const uchar*>(frame.data), frame.cols, frame.rows, static_cast<int>(frame.step),
            frame.channels() == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32};
}

// Qt takes such a file, and leaves whatever was in memory in the missing rows. In an ignore mask that blinds regions.
bool isCutShort(const QByteArray& file)
{
    constexpr int lengthAt = 2;
    constexpr int headerSize = 14;
    return file.size() < headerSize ||
           (file.startsWith("BM") && qFromLittleEndian<quint32>(file.constData() + lengthAt) > qint64{file.size()});
}

} // namespace

cv::Mat frameFromImage(const QImage& image, int type)
{
    if (image.isNull())
        return {};
    if (type == CV_8UC1 && image.depth() == 8 && image.isGrayscale())
        return pixelsOf(image, type).clone();

    const QImage colour = image.convertToFormat(QImage::Format_RGB32);
    if (type == CV_8UC4)
        return pixelsOf(colour, type).clone();
    cv::Mat grey;
    cv::cvtColor(pixelsOf(colour, CV_8UC4), grey, cv::COLOR_BGRA2GRAY);
    return grey;
}

QImage imageFromFrame(const cv::Mat& frame)
{
    QImage image(frame.cols, frame.rows, QImage::Format_RGB32);
    cv::Mat pixels = pixelsOf(image, CV_8UC4);
    if (frame.channels() == 1)
        cv::cvtColor(frame, pixels, cv::COLOR_GRAY2BGRA);
    else // Qt's blending counts on the spare byte being 255.
        cv::bitwise_or(frame, cv::Scalar(0, 0, 0, 255), pixels);
    return image;
}

QImage loadImage(const QString& path)
{
    const QByteArray file = platform::readFile(path).value_or(QByteArray());
    return isCutShort(file) ? QImage() : QImage::fromData(file);
}

bool saveFrame(const QString& path, const cv::Mat& frame)
{
    QBuffer bmp;
    const bool saved = imageOver(frame).save(&bmp, "BMP") && platform::replaceFile(path, bmp.data());
    if (!saved)
        qCritical() << "Could not write" << path;
    return saved;
}
