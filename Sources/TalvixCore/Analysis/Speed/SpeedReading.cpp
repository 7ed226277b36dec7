/*
 * Decodes the collector's JSON into a reading and derives the blocking and layout-shift figures
 * from it. Decoding runs from the text through the from_json overload of the reading, which relies
 * on the overloads of the nested types for its lists. The figures are computed anew on each call
 * from the decoded lists, and they count from first paint, or from 0 when there was none.
 */
#include "TalvixCore/Analysis/Speed/SpeedReading.h"

#include <algorithm>

namespace talvix {

namespace {
constexpr double longTaskThreshold = 50;
constexpr double windowGap = 1000;
constexpr double windowLength = 5000;

// A long task whose end falls after first paint `first`; none for a malformed entry.
std::optional<std::pair<double, double>> blockAfter(const std::vector<double>& block, double first)
{
    // Entries of another length are decoded like the rest and dropped here, so one odd entry does
    // not cost the whole load.
    if (block.size() != 2) return std::nullopt;
    const double start = block[0];
    const double duration = block[1];
    // Written as a negation so that a NaN in either number also drops the entry.
    if (!(start + duration > first)) return std::nullopt;
    return std::pair{start + duration, duration};
}

// A file's size as the browser gives it. For a file that failed (a 404 script, say) it may give
// its own "unknown", all bits set, which is no size at all: such a size, or any that is not a
// count of bytes, is 0, as when the browser tells none, and the load is read all the same.
std::int64_t sizeOf(const json::Json& in, const char* key)
{
    const double value = json::required<double>(in, key);
    constexpr double largest = 9'007'199'254'740'992.0; // 2^53: every whole number below is exact
    // The upper bound also keeps the cast defined, as a double beyond the 64-bit range has no
    // valid conversion. The negated test sends NaN to 0.
    if (!(value >= 0) || value >= largest) return 0;
    return static_cast<std::int64_t>(value);
}
} // namespace

// Only the part of a task after first paint can count, and 50 ms of that part are free. With first
// paint at 1000, a task [900, 300] ends at 1200: the smaller of 200 and 300 is 200, so it adds
// 150.
double SpeedReading::busy() const
{
    const double f = first.value_or(0);
    double total = 0;
    for (const auto& block : blocks) {
        const auto found = blockAfter(block, f);
        if (!found) continue;
        const auto [end, duration] = *found;
        // Without the floor at 0, a task with under 50 ms left after first paint would reduce the
        // others' total.
        total += std::max(0.0, std::min(end - f, duration) - longTaskThreshold);
    }
    return total;
}

// Uses the same filter as busy(), so a task that adds nothing there, such as one ending 30 ms
// after first paint, is still counted here.
int SpeedReading::longTasks() const
{
    const double f = first.value_or(0);
    return static_cast<int>(
        std::count_if(blocks.begin(), blocks.end(), [&](const auto& block) { return blockAfter(block, f).has_value(); }));
}

// One pass that relies on the shifts being in time order. Shifts of 0.1 at 100, 0.05 at 900 and
// 0.2 at 2000 give windows of 0.15 and 0.2, as the last gap is 1100; the result is 0.2.
double SpeedReading::jumps() const
{
    const double f = first.value_or(0);
    double largest = 0;
    double window = 0;
    std::optional<double> previous;
    double opened = 0;
    for (const auto& shift : shifts) {
        // Judged by the earlier sample: a move that first paint falls within is skipped, as it may
        // have happened before anything showed.
        if (!(shift.from >= f)) continue;
        if (!previous || shift.at - *previous > windowGap || shift.at - opened > windowLength) {
            window = 0;
            opened = shift.at;
        }
        window += shift.amount;
        largest = std::max(largest, window);
        previous = shift.at;
    }
    return largest;
}

SpeedReading SpeedReading::decode(std::string_view text)
{
    return json::decodeText<SpeedReading>(text);
}

void from_json(const json::Json& in, SpeedReading::Resource& resource)
{
    resource.url = json::required<std::string>(in, "url");
    resource.type = json::required<std::string>(in, "type");
    resource.start = json::required<double>(in, "start");
    resource.end = json::required<double>(in, "end");
    resource.sent = sizeOf(in, "sent");
    resource.full = sizeOf(in, "full");
    resource.status = json::required<int>(in, "status");
    resource.via = json::required<std::string>(in, "via");
}

void from_json(const json::Json& in, SpeedReading::Picture& picture)
{
    picture.url = json::required<std::string>(in, "url");
    picture.pixels = json::required<std::int64_t>(in, "pixels");
    picture.pixelsHigh = json::required<std::int64_t>(in, "pixelsHigh");
    picture.width = json::required<double>(in, "width");
    picture.height = json::required<double>(in, "height");
    picture.top = json::required<double>(in, "top");
    picture.lazy = json::required<bool>(in, "lazy");
    picture.sized = json::required<bool>(in, "sized");
}

void from_json(const json::Json& in, SpeedReading::Main& main)
{
    main.at = json::required<double>(in, "at");
    main.tag = json::required<std::string>(in, "tag");
    main.url = json::required<std::string>(in, "url");
    main.text = json::required<std::string>(in, "text");
    main.lazy = json::required<bool>(in, "lazy");
}

void from_json(const json::Json& in, SpeedReading::Shift& shift)
{
    shift.at = json::required<double>(in, "at");
    shift.from = json::required<double>(in, "from");
    shift.amount = json::required<double>(in, "amount");
    shift.tag = json::required<std::string>(in, "tag");
    shift.text = json::required<std::string>(in, "text");
}

void from_json(const json::Json& in, SpeedReading& reading)
{
    reading.origin = json::required<double>(in, "origin");
    reading.answer = json::required<double>(in, "answer");
    reading.loaded = json::required<double>(in, "loaded");
    reading.first = json::optional<double>(in, "first");
    reading.main = json::optional<SpeedReading::Main>(in, "main");
    reading.shifts = json::required<std::vector<SpeedReading::Shift>>(in, "shifts");
    reading.blocks = json::required<std::vector<std::vector<double>>>(in, "blocks");
    reading.resources = json::required<std::vector<SpeedReading::Resource>>(in, "resources");
    reading.pictures = json::required<std::vector<SpeedReading::Picture>>(in, "pictures");
    reading.fonts = json::required<std::vector<std::string>>(in, "fonts");
    reading.elements = json::required<std::int64_t>(in, "elements");
    reading.viewport = json::required<bool>(in, "viewport");
    reading.via = json::required<std::string>(in, "via");
    reading.visible = json::required<bool>(in, "visible");
}

} // namespace talvix
