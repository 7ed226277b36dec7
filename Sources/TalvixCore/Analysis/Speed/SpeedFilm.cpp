#include "TalvixCore/Analysis/Speed/SpeedFilm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace talvix {

namespace {
double distance(const SpeedFilm::Histogram& a, const SpeedFilm::Histogram& b)
{
    double sum = 0;
    for (std::size_t index = 0; index < a.size(); ++index)
        sum += static_cast<double>(std::llabs(a[index] - b[index]));
    return sum;
}
} // namespace

SpeedFilm::Histogram SpeedFilm::histogram(std::span<const std::uint8_t> rgba)
{
    Histogram counts{};
    for (std::size_t index = 0; index + 3 < rgba.size(); index += 4) {
        ++counts[rgba[index] / 8];
        ++counts[32 + rgba[index + 1] / 8];
        ++counts[64 + rgba[index + 2] / 8];
    }
    return counts;
}

std::vector<double> SpeedFilm::progress(const std::vector<Histogram>& histograms)
{
    std::vector<double> result;
    if (histograms.empty()) return result;
    const Histogram& last = histograms.back();
    const double total = distance(histograms.front(), last);
    result.reserve(histograms.size());
    for (const auto& histogram : histograms) {
        if (total == 0) {
            result.push_back(1);
            continue;
        }
        const double value = 1 - distance(histogram, last) / total;
        result.push_back(value >= 0 ? value : 0);
    }
    return result;
}

double SpeedFilm::fill(const std::vector<double>& times, const std::vector<double>& progress)
{
    if (times.empty() || times.size() != progress.size()) return 0;
    double sum = 0;
    for (std::size_t index = 0; index + 1 < times.size(); ++index)
        sum += (times[index + 1] - times[index]) * (1 - progress[index]);
    return times[0] + sum;
}

std::vector<double> SpeedFilm::moments(double until, int count)
{
    static constexpr double steps[] = {0.1, 0.2, 0.3, 0.5, 0.75, 1, 1.5, 2, 3, 4, 5, 8};
    double step = std::ceil(until / count);
    for (const double candidate : steps) {
        if (candidate * count >= until) {
            step = candidate;
            break;
        }
    }
    std::vector<double> result;
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int multiple = 1; multiple <= count; ++multiple)
        result.push_back(step * multiple);
    return result;
}

} // namespace talvix
