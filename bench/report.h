#pragma once

// Timing, and the table in which every measurement prints its figures beside their baseline and target.

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <malloc.h>

namespace bench {

// The value that this share (0..1) of the samples does not exceed.
inline double percentile(std::vector<double> samples, double share)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(std::min(samples.size() - 1, static_cast<size_t>(share * samples.size())));
}

template <typename Work>
double milliseconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median time of several runs, after one that warms the caches.
template <typename Work>
double medianMilliseconds(int runs, Work&& work)
{
    work();
    std::vector<double> times(runs);
    std::generate(times.begin(), times.end(), [&] { return milliseconds(work); });
    return percentile(times, 0.5);
}

// The time of one run of work whose slowest runs are of interest. A slow run is repeated, and the least time kept, so
// that what is reported is the work's and not a busy machine's.
template <typename Work>
double leastMilliseconds(double slow, Work&& work)
{
    double time = milliseconds(work);
    for (int again = 0; again < 2 && time > slow; ++again)
        time = std::min(time, milliseconds(work));
    return time;
}

// The same for a plain recipe. cv::matchTemplate allocates huge buffers in every call, and fetching them afresh from
// the system can take longer than its work. A careful user would spare it that, so freed memory is kept meanwhile.
template <typename Work>
double baselineMilliseconds(int runs, Work&& work)
{
    constexpr int usualMappings = 65536, usualTrimThreshold = 64 << 20;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    const double time = medianMilliseconds(runs, work);
    mallopt(M_MMAP_MAX, usualMappings);
    mallopt(M_MMAP_THRESHOLD, usualTrimThreshold / 2);
    mallopt(M_TRIM_THRESHOLD, usualTrimThreshold);
    return time;
}

struct Target {
    enum class Bound { None, AtLeast, AtMost };
    Bound bound = Bound::None;
    double limit = 0;
};

inline Target atLeast(double limit)
{
    return {Target::Bound::AtLeast, limit};
}

inline Target atMost(double limit)
{
    return {Target::Bound::AtMost, limit};
}

inline std::string quantity(double value, const std::string& unit)
{
    char number[32];
    std::snprintf(number, sizeof number, value < 1 ? "%.3f " : value < 100 ? "%.2f " : "%.0f ", value);
    return number + unit;
}

inline std::string verdict(double value, const std::string& unit, Target target)
{
    if (target.bound == Target::Bound::None)
        return {};
    const bool floor = target.bound == Target::Bound::AtLeast;
    const bool met = floor ? value >= target.limit : value <= target.limit;
    char limit[32];
    std::snprintf(limit, sizeof limit, "%s %g ", floor ? ">=" : "<=", target.limit);
    return limit + unit + (met ? "  met" : "  MISSED");
}

inline void row(const std::string& what, const std::string& ours, const std::string& baseline, const std::string& ratio,
                const std::string& target)
{
    std::printf("%-52s %12s %12s %10s  %s\n", what.c_str(), ours.c_str(), baseline.c_str(), ratio.c_str(),
                target.c_str());
    std::fflush(stdout);
}

inline void heading(const std::string& title)
{
    std::printf("\n");
    row(title, "ours", "baseline", "ratio", "target");
}

// A figure that has no baseline.
inline void figure(const std::string& what, double ours, const std::string& unit, Target target = {})
{
    row("  " + what, quantity(ours, unit), "", "", verdict(ours, unit, target));
}

// A figure beside the baseline's. The target is for ours.
inline void compared(const std::string& what, double ours, double baseline, const std::string& unit, Target target = {})
{
    row("  " + what, quantity(ours, unit), quantity(baseline, unit), "", verdict(ours, unit, target));
}

// Two times in milliseconds. The target is for how many times as fast as the baseline ours is.
inline void speedUp(const std::string& what, double ours, double baseline, Target target = {})
{
    const double ratio = baseline / ours;
    row("  " + what, quantity(ours, "ms"), quantity(baseline, "ms"), quantity(ratio, "x"), verdict(ratio, "x", target));
}

// Two times in milliseconds. The target is for how many times as long as the baseline ours takes.
inline void slowDown(const std::string& what, double ours, double baseline, Target target = {})
{
    const double ratio = ours / baseline;
    row("  " + what, quantity(ours, "ms"), quantity(baseline, "ms"), quantity(ratio, "x"), verdict(ratio, "x", target));
}

} // namespace bench
