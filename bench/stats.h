#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The q-quantile (0..1) of the samples, nearest rank; the median for q = 0.5 is the mean of the
// two middle values when their count is even.
inline double quantile(std::vector<double> samples, double q)
{
    if (samples.empty())
        return NAN;
    std::sort(samples.begin(), samples.end());
    if (q == 0.5) {
        const size_t n = samples.size();
        return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    }
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(samples.size())));
    return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

inline double median(const std::vector<double> &samples)
{
    return quantile(samples, 0.5);
}

// One row of the table bench.sh prints, tab-separated after the "ROW" tag:
// measurement, Quillmere, baseline, ratio, goal, whether it is met.
inline void printRow(const std::string &measurement, const std::string &ours,
                     const std::string &baseline, const std::string &ratio, const std::string &goal,
                     bool met)
{
    std::printf("ROW\t%s\t%s\t%s\t%s\t%s\t%s\n", measurement.c_str(), ours.c_str(),
                baseline.c_str(), ratio.c_str(), goal.c_str(), met ? "yes" : "**no**");
    std::fflush(stdout);
}

// Whether a ratio meets its goal as the table shows it (to two decimals).
inline bool within(double ratio, double goal)
{
    return std::round(ratio * 100) / 100 <= goal;
}

inline std::string format(const char *pattern, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

} // namespace bench
