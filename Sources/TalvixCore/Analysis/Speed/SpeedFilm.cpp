/*
 * Reduces each picture to counts of its colour levels and works from those counts, so two pictures
 * are compared by how much of each level they hold, not by where it lies. SpeedLoad::read takes
 * its lag from firstShowing, and hands the result of progress to fill together with the snapshot
 * times. The layout of three blocks of 32 counts that histogram writes is relied on by blank and
 * firstShowing.
 */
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

// With 200 between first and last, a picture 50 away from the last scores 0.75; one 300 away would
// score -0.5 and is raised to 0.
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

// Each interval is weighted by the picture at its start, so the last picture's progress is never
// read. Times 1, 2, 4 with progress 0, 0.5, 1 give 1 + 1 × 1 + 2 × 0.5 = 3.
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
    // Kept only when even the largest listed step falls short: 100 seconds in 8 moments gives 13.
    // For 10 seconds the loop picks 1.5, the first step whose eighth multiple (12) reaches the
    // end.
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

bool SpeedFilm::blank(const Histogram& histogram)
{
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const auto from = histogram.begin() + static_cast<std::ptrdiff_t>(channel * 32);
        std::int64_t pixels = 0;
        for (auto level = from; level != from + 32; ++level)
            pixels += *level;
        if (pixels == 0) return true;
        // Compared in whole numbers: of 1,000 pixels, 998 on one level still pass as blank, 997 do
        // not.
        if (*std::max_element(from, from + 32) * 1000 < pixels * 998) return false;
    }
    return true;
}

std::optional<std::size_t> SpeedFilm::firstShowing(const std::vector<Histogram>& histograms)
{
    for (std::size_t index = 0; index < histograms.size(); ++index)
        if (!blank(histograms[index])) return index;
    // Stricter than blank: a single pixel on a second level is enough to fail it.
    const auto oneColour = [](const Histogram& histogram) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const auto from = histogram.begin() + static_cast<std::ptrdiff_t>(channel * 32);
            if (std::count_if(from, from + 32, [](std::int64_t pixels) { return pixels > 0; }) > 1) return false;
        }
        return true;
    };
    for (std::size_t index = 1; index < histograms.size(); ++index)
        if (histograms[index] != histograms.front() && !oneColour(histograms[index])) return index;
    return std::nullopt;
}

} // namespace talvix
