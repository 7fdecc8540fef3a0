/*
 * Keeps each detection's templates in the station's memory and in one BMP file per slot. load()
 * reads the files and gives slot 0 a made-up image if it has none. add() looks for an empty slot,
 * or else has evictOldest() name one, and hands over to replace(), which sets the image before it
 * writes the file. An empty cv::Mat marks a free slot throughout.
 */
#include "cameras/station/templatestore.h"

#include "cameras/station/framefiles.h"
#include "core/programfolder.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The slot that a file's name stands for; nothing for a name that we would not have written.
std::optional<int> slotOfFile(const QString& name)
{
    // At most nine digits, so toInt() can't overflow. Leading zeros are refused, so template07.bmp
    // doesn't pass for slot 7.
    static const QRegularExpression pattern("^template(0|[1-9][0-9]{0,8})\\.bmp$");
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

} // namespace

bool TemplateStore::load(int detection)
{
    const QSize size(m_station.imageSize.width, m_station.imageSize.height);
    // One byte per pixel gives 8 and four bytes give 32, the depths of a grey and an RGB32 image.
    const int depth = 8 * CV_ELEM_SIZE(m_station.frameType);

    std::vector<cv::Mat>& templates = m_station.templates[detection];
    bool whole = true;
    for (int slot = 0; slot < slotCount(detection); ++slot) {
        const QString path = templateFile(m_station.slot, detection, slot);
        const QImage image = loadImage(path);
        if (image.size() == size && image.depth() == depth)
            templates[slot] = frameFromImage(image, m_station.frameType);
        else if (slot == 0 || QFile::exists(path))
            whole = false;
    }
    // cv::Mat assignment shares the pixels, so painting on this template in place would change the
    // cached image too.
    if (templates.front().empty())
        templates.front() = madeUpTemplate();
    return whole;
}

const cv::Mat& TemplateStore::madeUpTemplate()
{
    cv::Mat& madeUp = m_station.madeUpTemplate;
    if (madeUp.empty()) {
        // For 640 x 480 the white block starts at (160, 120) and measures 321 x 241.
        const cv::Size quarter = m_station.imageSize / 4;
        madeUp = cv::Mat::zeros(m_station.imageSize, m_station.frameType);
        madeUp({quarter.width, quarter.height, 2 * quarter.width + 1, 2 * quarter.height + 1})
            .setTo(cv::Scalar(255, 255, 255));
    }
    return madeUp;
}

void TemplateStore::replace(int detection, int slot, const cv::Mat& frame)
{
    m_station.templates[detection][slot] = frame;
    m_lastSaveFailed = !saveFrame(templateFile(m_station.slot, detection, slot), frame);
}

std::optional<int> TemplateStore::add(int detection, const cv::Mat& frame)
{
    if (slotCount(detection) < 2 || frame.empty())
        return std::nullopt;
    const std::optional<int> unused = freeSlot(detection);
    const int slot = unused ? *unused : evictOldest(detection);
    replace(detection, slot, frame);
    return slot;
}

std::optional<int> TemplateStore::freeSlot(int detection) const
{
    for (int slot = 1; slot < slotCount(detection); ++slot) {
        if (m_station.templates[detection][slot].empty())
            return slot;
    }
    return std::nullopt;
}

int TemplateStore::evictOldest(int detection)
{
    QDir folder(templateFolder(m_station.slot, detection));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Time | QDir::Reversed)) {
        // A foreign name and slot 0 both come out as 0 and are passed over.
        const int slot = slotOfFile(name).value_or(0);
        if (slot == 0)
            continue;
        if (slot < slotCount(detection))
            return slot;
        // It is left over from a time when there were more slots.
        folder.remove(name);
        break;
    }
    // Also reached when no file names a slot, for instance because none could be written. add()
    // has made sure that there are at least two slots, so this is never slot 0.
    return slotCount(detection) - 1;
}

void TemplateStore::remove(int detection, int slot)
{
    if (slot == 0)
        return;
    m_station.templates[detection][slot].release();
    QFile::remove(templateFile(m_station.slot, detection, slot));
}

void TemplateStore::removeAllButFirst(int detection)
{
    std::vector<cv::Mat>& templates = m_station.templates[detection];
    std::fill(templates.begin() + 1, templates.end(), cv::Mat());
    m_station.shownTemplate = 0;

    QDir folder(templateFolder(m_station.slot, detection));
    for (const QString& name : folder.entryList({"template*"}, QDir::Files)) {
        // A name that slotOfFile() refuses gives no value, which also differs from 0, so
        // template07.bmp is removed as well.
        if (slotOfFile(name) != 0)
            folder.remove(name);
    }
}

int TemplateStore::neighbour(int detection, int slot, int step) const
{
    const int count = slotCount(detection);
    for (int distance = 1; distance < count; ++distance) {
        // Adding the count keeps the sum from going negative: with 4 slots, slot 0 and step -1 it
        // tries 3, 2 and 1.
        const int candidate = (slot + step * distance + count) % count;
        if (!m_station.templates[detection][candidate].empty())
            return candidate;
    }
    return slot;
}

QDateTime TemplateStore::fileTime(int detection, int slot) const
{
    return QFileInfo(templateFile(m_station.slot, detection, slot)).lastModified();
}
