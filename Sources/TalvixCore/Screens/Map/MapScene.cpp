/*
 * Keeps the changing state of one site map and moves it forward in time. Crawl events enter
 * through apply, which updates the tree and records births and fetches; step, run once a frame,
 * refreshes the layout when the tree has changed and springs the shown dots towards it. The shown
 * position, velocity and birth lists run parallel to the tree's nodes, and most of the code guards
 * that match. The sizing and pulse methods only read this state, and isAnimating tells whether
 * further frames are needed. Times are seconds on the caller's clock, which all calls must share.
 */
#include "TalvixCore/Screens/Map/MapScene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace talvix {
namespace {

constexpr double layoutPause = 0.12;
constexpr double closingTime = 1.5;
constexpr int clusterLimit = 6;
// A dot of the first ring before the bonus of its children, and the largest such bonus.
constexpr double firstRingBase = 4.4;
constexpr double mostChildrenBonus = 2.4;

// The events `SiteGraph::apply` may change a tree by.
bool changesTree(const CrawlEvent& event)
{
    return event.as<CrawlEvent::Discovered>() || event.as<CrawlEvent::FetchStarted>() ||
           event.as<CrawlEvent::FetchFinished>();
}

} // namespace

MapScene::MapScene(std::string_view seed) : graph_(std::make_shared<SiteGraph>(seed)) {}

void MapScene::apply(const CrawlEvent& event, double now)
{
    const int before = graph_->count();
    // Another holder of the tree must not see it change, so a shared tree is copied before it is
    // written to. Events that leave the tree alone skip the copy, which would be costly on a large
    // map.
    if (graph_.use_count() > 1 && changesTree(event)) graph_ = std::make_shared<SiteGraph>(*graph_);
    graph_->apply(event);
    // A dot is appended only while the shown lists match the tree: after `replace` they are
    // empty until the next step places every dot, and an append then would give the root the
    // new page's birth.
    if (graph_->count() > before && static_cast<int>(shownX_.size()) == before) {
        // A new dot starts where its parent is shown now, not where the layout puts the parent, so
        // it springs out of it. Without a usable parent it starts at the origin.
        const int parent = graph_->nodes().back().parent;
        const bool placed = parent >= 0 && parent < static_cast<int>(shownX_.size());
        shownX_.push_back(placed ? shownX_[static_cast<std::size_t>(parent)] : 0);
        shownY_.push_back(placed ? shownY_[static_cast<std::size_t>(parent)] : 0);
        velX_.push_back(0);
        velY_.push_back(0);
        born_.push_back(now);
        lastBorn_ = now;
    }
    if (const auto* started = event.as<CrawlEvent::FetchStarted>()) {
        if (const auto node = graph_->node(started->url)) fetching_[*node] = now;
    } else if (const auto* finished = event.as<CrawlEvent::FetchFinished>()) {
        if (const auto node = graph_->node(finished->page.url)) {
            // A finished page moves from the running fetches to the flashes; step drops the flash
            // once flashTime has passed.
            fetching_.erase(*node);
            finishedAt_[*node] = now;
        }
        invalidate();
    } else if (event.as<CrawlEvent::Discovered>()) {
        invalidate();
    }
}

void MapScene::step(double now)
{
    // The first frame has no predecessor and gets 0; after a long pause the cap of 0.1 s keeps the
    // easing from leaping.
    const double dt = lastFrameAt_ ? std::min(now - *lastFrameAt_, 0.1) : 0.0;
    lastFrameAt_ = now;

    const std::size_t count = static_cast<std::size_t>(graph_->count());
    // While a crawl keeps adding pages the layout is computed at most once per pause. A negative
    // revision means there is no layout for this tree yet and skips the wait.
    if (layoutRevision_ != graph_->structureRevision() && (now - lastLayoutAt_ > layoutPause || layoutRevision_ < 0)) {
        layout_ = MapLayout::compute(*graph_, style, clusterLimit);
        slots_ = graph_->paletteSlots(clusterLimit);
        layoutRevision_ = graph_->structureRevision();
        lastLayoutAt_ = now;
        invalidate();
        // The lists do not match the tree, as after replace, so every dot is put straight in its
        // place instead of travelling there.
        if (shownX_.size() != count) {
            shownX_ = layout_.x;
            shownY_ = layout_.y;
            velX_.assign(count, 0);
            velY_.assign(count, 0);
            // Dots placed at once were born long ago.
            born_.assign(count, 0);
        }
    }

    if (closingSince && now - *closingSince > closingTime) closingSince.reset();

    const bool finishing = finishingSince.has_value();
    const double target = finishing ? 1 : 0;
    // Once finishing ends, the checked share is held until the rim has faded, so the progress does
    // not drop to 0 while still visible.
    bool faded = !finishing;
    if (animate) {
        // Covers a share of the remaining way, a tenth at 0.02 s a frame; the cap at 1 prevents
        // overshooting on slow frames.
        if (checked) shownChecked += (*checked - shownChecked) * std::min(5 * dt, 1.0);
        rimOpacity_ += (target - rimOpacity_) * std::min(6 * dt, 1.0);
        faded = rimOpacity_ <= 0.01;
    } else {
        if (checked) shownChecked = *checked;
        rimOpacity_ = target;
    }
    if (!finishing && faded) {
        shownChecked = 0;
        rimOpacity_ = 0;
    }

    // A page appended since the last layout has no target yet. The rest of the step waits for the
    // next layout, as the loop below indexes all lists alike.
    if (layout_.x.size() != shownX_.size() || velX_.size() != shownX_.size()) return;

    const double k = animate ? std::min(7 * dt, 1.0) : 1.0;
    // One integration step a frame: a frame longer than 1/30 s slows the motion down instead of
    // letting it jump.
    const double h = std::min(dt, 1.0 / 30);
    double farthest = 0;
    for (std::size_t i = 0; i < shownX_.size(); ++i) {
        const double dx = layout_.x[i] - shownX_[i];
        const double dy = layout_.y[i] - shownY_[i];
        const double d = std::abs(dx) + std::abs(dy);
        // Both distance and speed must be small: a dot rushing through its target is near it but
        // has not come to rest.
        if (d < 0.0004 && std::abs(velX_[i]) + std::abs(velY_[i]) < 0.002) {
            shownX_[i] = layout_.x[i];
            shownY_[i] = layout_.y[i];
            velX_[i] = 0;
            velY_[i] = 0;
        } else if (animate) {
            // A critically damped spring (81 = 9 × 9, 18 = 2 × 9), which settles without swinging.
            // The velocity is updated first and then used for the position: from rest, 0.1 away,
            // with h = 1/60, it becomes 0.135 and the dot moves 0.00225.
            velX_[i] += (81 * dx - 18 * velX_[i]) * h;
            velY_[i] += (81 * dy - 18 * velY_[i]) * h;
            shownX_[i] += velX_[i] * h;
            shownY_[i] += velY_[i] * h;
            farthest = std::max(farthest, d);
        } else {
            shownX_[i] = layout_.x[i];
            shownY_[i] = layout_.y[i];
        }
    }
    moving_ = farthest > 0;

    const double levels = layout_.levels;
    // A negative value means no level count has been shown for this tree, so the first one is
    // taken over without easing.
    if (shownLevels_ >= 0 && animate && std::abs(levels - shownLevels_) > 0.002) {
        shownLevels_ += k * (levels - shownLevels_);
        invalidate();
    } else {
        shownLevels_ = levels;
    }
    if (moving_ || now - lastBorn_ < birthTime) invalidate();
    if (born_.size() < count) born_.resize(count, 0);
    std::erase_if(finishedAt_, [now](const auto& entry) { return now - entry.second >= flashTime; });
}

// Emptying the shown lists and setting the revision to -1 work together: the next step lays the
// new tree out at once and places its dots without motion.
void MapScene::replace(SiteGraph graph)
{
    graph_ = std::make_shared<SiteGraph>(std::move(graph));
    ++treeNumber_;
    shownX_.clear();
    shownY_.clear();
    velX_.clear();
    velY_.clear();
    born_.clear();
    lastBorn_ = -10;
    fetching_.clear();
    finishedAt_.clear();
    finishingSince.reset();
    closingSince.reset();
    checked.reset();
    shownChecked = 0;
    rimOpacity_ = 0;
    layoutRevision_ = -1;
    shownLevels_ = -1;
    // Another crawl's map opens whole in every view: a zoom or a move made on the last one would
    // cut its pages at the edges until the fit button is pressed.
    zoom = 1;
    pan = {};
    viewpoints_.clear();
    // Indices into the old tree would light up another crawl's pages.
    highlight.reset();
    highlightColor.reset();
    hover.reset();
    pinned.reset();
    invalidate();
}

void MapScene::lookFrom(std::string_view viewpoint)
{
    if (viewpoint == viewpoint_) return;
    // The current view is stored under the old name before the new one is looked up. A viewpoint
    // not visited before opens with the default zoom and pan.
    viewpoints_.insert_or_assign(viewpoint_, Viewpoint{zoom, pan});
    const auto kept = viewpoints_.find(viewpoint);
    const Viewpoint shown = kept == viewpoints_.end() ? Viewpoint{} : kept->second;
    viewpoint_ = std::string(viewpoint);
    if (shown.zoom == zoom && shown.pan == pan) return;
    zoom = shown.zoom;
    pan = shown.pan;
    invalidate();
}

MapScene::LaidOut MapScene::laidOut(SiteGraph graph, MapStyle style)
{
    // Uses nothing of a scene's state, so the costly layout can be prepared apart from it. Both
    // results are computed before the graph they read is moved out.
    MapLayout layout = MapLayout::compute(graph, style, clusterLimit);
    std::vector<int> sectionSlots = graph.paletteSlots(clusterLimit);
    return {std::move(graph), std::move(layout), std::move(sectionSlots)};
}

void MapScene::replace(LaidOut tree)
{
    // Must come first, as it clears what is filled in below. If the prepared layout has another
    // style or size, the return leaves the revision at -1 and the next step computes its own.
    replace(std::move(tree.graph));
    const std::size_t count = static_cast<std::size_t>(graph_->count());
    if (tree.layout.x.size() != count || tree.layout.style != style) return;
    layout_ = std::move(tree.layout);
    slots_ = std::move(tree.sectionSlots);
    layoutRevision_ = graph_->structureRevision();
    shownX_ = layout_.x;
    shownY_ = layout_.y;
    velX_.assign(count, 0);
    velY_.assign(count, 0);
    born_.assign(count, 0);
}

void MapScene::takeIssues(const std::unordered_map<std::string, int>& issues)
{
    if (graph_.use_count() > 1) graph_ = std::make_shared<SiteGraph>(*graph_);
    for (int index = 0; index < graph_->count(); ++index) {
        const auto found = issues.find(graph_->nodes()[static_cast<std::size_t>(index)].url);
        // Pages missing from the map are set to 0, which clears counts from an earlier call.
        graph_->setIssues(index, found == issues.end() ? 0 : found->second);
    }
    invalidate();
}

bool MapScene::isAnimating(double now) const
{
    // An outstanding layout counts as animation, because step may be waiting out the pause and
    // needs a later frame to compute it.
    return live || (animate && finishingSince) || closingSince || (rimOpacity_ > 0.01 && !finishingSince) ||
           moving_ || now - lastBorn_ < birthTime || std::abs(shownLevels_ - layout_.levels) > 0.002 ||
           !fetching_.empty() || !finishedAt_.empty() || layoutRevision_ != graph_->structureRevision();
}

MapFrame MapScene::frame(MapSize size, MapInsets insets) const
{
    const double available = std::max(size.height - insets.top - insets.bottom, 10.0);
    // The smaller side decides, less a margin: 800 × 600 without insets gives min(274, 326) = 274.
    // The floor of 20 applies before the zoom, so a zoomed-out map may be smaller.
    const double radius = std::max(20.0, std::min(available / 2 - 26, size.width / 2 - 74)) * zoom;
    return {size.width / 2 + pan.width, insets.top + available / 2 + pan.height, radius};
}

double MapScene::dotRadius(int index) const
{
    const auto& node = graph_->nodes()[static_cast<std::size_t>(index)];
    const double base = node.level == 0 ? 6.0 : node.level == 1 ? firstRingBase : node.level == 2 ? 3.0 : 2.3;
    // The bonus of a child count, tabled for the counts nearly every page has.
    static const auto bonuses = [] {
        std::array<double, 64> table{};
        for (std::size_t c = 0; c < table.size(); ++c)
            table[c] = std::min(std::log2(static_cast<double>(c) + 1) * 0.45, mostChildrenBonus);
        return table;
    }();
    // The bonus grows with the logarithm of the child count: a level 1 page with 3 children gets
    // 4.4 + 2 × 0.45 = 5.3 before scaling. From 40 children on the cap of 2.4 holds.
    const std::size_t children = graph_->children()[static_cast<std::size_t>(index)].size();
    const double bonus = index == 0                  ? 0
                         : children < bonuses.size() ? bonuses[children]
                                                     : std::min(std::log2(static_cast<double>(children) + 1) * 0.45,
                                                                mostChildrenBonus);
    return (base + bonus) * dotScale();
}

double MapScene::largestDotRadius() const
{
    // A full first-ring dot, 4.4 + 2.4 = 6.8, exceeds the root's 6.0, which gets no bonus, so this
    // bounds every dotRadius. Changed base sizes must keep that true.
    return (firstRingBase + mostChildrenBonus) * dotScale();
}

double MapScene::dotScale() const
{
    const double detail = graph_->count() > detailLimit ? 0.75 : 1;
    // Dots grow with the square root of the zoom, slower than the map, and stop at 1.6 from a zoom
    // of 2.56 and at 0.7 below 0.49.
    return detail * std::clamp(std::sqrt(zoom), 0.7, 1.6);
}

std::vector<MapPulse> MapScene::pulses(double now, const MapColors& colors) const
{
    std::vector<MapPulse> result;
    if (finishingSince && animate) {
        const double since = now - *finishingSince;
        // Two waves of 2.6 s run half a cycle apart, so one is midway as the other sets out. Each
        // slows as it spreads to 1.4 radii, brightens over its first 12 % and fades over its last
        // 30 %.
        for (const double offset : {0.0, 1.3}) {
            if (since < offset) continue;
            const double c = std::fmod(since - offset, 2.6) / 2.6;
            result.push_back({1.4 * (1 - std::pow(1 - c, 1.4)), std::min(c / 0.12, 1.0) * std::min((1 - c) / 0.3, 1.0),
                              colors.pulse});
        }
    }
    if (closingSince) {
        // The completion wave runs once, and also without animate. Halfway, at 0.75 s, it has
        // reached 1.4 × 0.75 = 1.05 radii at strength 1.25; at the end its strength is 0.
        double a = (now - *closingSince) / closingTime;
        double b = 0;
        if (a < 0) {
            a = 0;
        } else if (a < 1) {
            b = std::min(a / 0.06, 1.0) * 1.25;
        } else {
            a = 1;
            b = 1.25;
        }
        result.push_back({1.4 * (1 - (1 - a) * (1 - a)), std::min((1 - a) / 0.35, 1.0) * b, colors.complete});
    }
    return result;
}

} // namespace talvix
