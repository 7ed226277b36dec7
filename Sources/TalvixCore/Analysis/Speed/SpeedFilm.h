#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace talvix {

// The arithmetic behind a load's filmstrip: colour histograms of the captured pictures, how far
// each picture is towards the finished page, the fill time that follows, and the moments the
// filmstrip shows. Pure functions.
struct SpeedFilm {
    using Histogram = std::array<std::int64_t, 96>;

    // Counts per 32 levels of red (0–31), green (32–63) and blue (64–95) over whole 4-byte pixels
    // (the fourth byte ignored).
    static Histogram histogram(std::span<const std::uint8_t> rgba);
    // Per picture: 1 − distance to the last ÷ distance from the first to the last, at least 0
    // (1 for every picture when the first and last are alike).
    static std::vector<double> progress(const std::vector<Histogram>& histograms);
    // The time-weighted share of the page not yet drawn, in the unit of `times`; 0 when the lists
    // are empty or differ in length.
    static double fill(const std::vector<double>& times, const std::vector<double>& progress);
    // `count` evenly spaced moments up to at least `until` seconds, on a step people read easily.
    static std::vector<double> moments(double until, int count);
    // Whether a picture is of one colour, so nothing of the page is drawn on it yet: in every
    // channel one level holds all but 0.2 % of the pixels (JPEG leaves a few strays; a few lines
    // of text on a white page are more than that). No pixels is blank.
    static bool blank(const Histogram& histogram);
    // The first picture that shows anything of the page: the first that is not blank, or, on a page
    // too bare for any to count (a few words on a wide white screen), the first that differs from
    // the first picture and is not wholly of one colour (a screen that only changed its colour
    // shows nothing yet). None when there is no such picture.
    static std::optional<std::size_t> firstShowing(const std::vector<Histogram>& histograms);
};

} // namespace talvix
