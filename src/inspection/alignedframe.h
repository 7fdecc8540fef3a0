// A frame together with the movement that lays it on the template.
// The machine waits for the verdict, and that needs only the regions; so the whole frame is moved only when someone
// asks for it.
#pragma once

#include "inspection/pixels/placement.h"

class AlignedFrame {
public:
    // Shares the frame. Without a placement it is taken as it is.
    void set(const cv::Mat& frame, const Placement& placement = {});

    // The whole aligned frame. Keep a copy of the Mat for as long as you like: its pixels stay.
    const cv::Mat& image() const;
    // A piece of it: a view if that is possible, else drawn into `buffer`. Throws if the frame has no such piece.
    cv::Mat cut(cv::Rect area, cv::Mat& buffer) const;
    // The share of that area's pixels that the movement brought in from beyond the frame: black fill, which shows
    // nothing of the mould. Only the non-zero pixels of `counted`, of the area's size, count; an empty one counts all.
    double shareBroughtIn(cv::Rect area, const cv::Mat& counted) const;
    // For a reader on another thread, before it lets go. OpenCV's own counting orders its reads before the buffer's
    // next filling too, but out of the thread sanitizer's sight.
    void finishReading() const;

private:
    mutable cv::Mat m_frame;
    mutable Placement m_pending; // What is still to be drawn.
    mutable cv::Mat m_moved;
    Placement m_movement; // What lies between the frame that was set and the aligned one.
};
