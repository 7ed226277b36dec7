#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

namespace talvix {
namespace {

using State = SiteGraph::NodeState;

CrawlEvent found(const std::string& url, std::optional<std::string> parent = std::nullopt,
                 DiscoverySource source = DiscoverySource::link)
{
    return CrawlEvent::discovered(url, std::move(parent), 1, source);
}

CrawlEvent fetched(const std::string& url, const std::string& state, int status, double time = 0.3, int issues = 2)
{
    FetchedPage page;
    page.url = url;
    page.state = state;
    page.status = status;
    page.finalStatus = 200;
    page.contentType = "text/html; charset=utf-8";
    page.responseTime = time;
    page.issueCount = issues;
    return CrawlEvent::fetchFinished(page);
}

TEST(SiteGraph, SeedGivesHostAndPrefix)
{
    struct Case {
        const char* seed;
        const char* host;
        const char* prefix;
    } cases[] = {
        {"https://www.Example.com", "example.com", "/"},
        {"https://example.com/", "example.com", "/"},
        {"https://example.com/docs", "example.com", "/docs/"},
        {"https://example.com/docs/", "example.com", "/docs/"},
        {"https://example.com/a%20b/", "example.com", "/a b/"},
        // A start page that is a file gives its folder: sections are "/library/", not
        // "/index.html/library/".
        {"https://example.com/index.html", "example.com", "/"},
        {"https://example.com/docs/start.php?x=1", "example.com", "/docs/"},
        {"https://example.com/a/Page.ASPX", "example.com", "/a/"},
        // So does a start that names a file of the site other than a page.
        {"https://example.com/docs/sitemap.xml", "example.com", "/docs/"},
        {"https://example.com/docs/guide.PDF", "example.com", "/docs/"},
        {"https://example.com/dist/python-3.11.tar.gz", "example.com", "/dist/"},
        // A dot alone names no file: versioned folders stay folders, slash or not.
        {"https://example.com/3.11/", "example.com", "/3.11/"},
        {"https://example.com/3.11", "example.com", "/3.11/"},
        {"https://example.com/docs/v2.0/", "example.com", "/docs/v2.0/"},
        {"https://example.com/docs/v2.0", "example.com", "/docs/v2.0/"},
        {"https://example.com/guide.html/", "example.com", "/guide.html/"},
        {"not an address", "", "/"},
    };
    for (const auto& c : cases) {
        const SiteGraph graph(c.seed);
        EXPECT_EQ(graph.seedHost(), c.host) << c.seed;
        EXPECT_EQ(graph.seedPrefix(), c.prefix) << c.seed;
        EXPECT_TRUE(graph.isEmpty());
        EXPECT_EQ(graph.structureRevision(), 0);
        EXPECT_EQ(graph.revision(), 0);
    }
}

TEST(SiteGraph, SectionNames)
{
    const SiteGraph graph("https://site.test/docs/");
    struct Case {
        const char* url;
        const char* section;
    } cases[] = {
        {"https://site.test/docs/api/list", "api"},
        {"https://www.site.test/docs/guide", "guide"},
        // The start folder's own page, with or without its slash, opens the start section.
        {"https://site.test/docs/", ""},
        {"https://site.test/docs", ""},
        // Outside the start folder a page is named from the host's root.
        {"https://site.test/blog/post", "/blog"},
        {"https://site.test/docs.html", "/docs.html"},
        {"https://site.test/", "/"},
        {"https://OTHER.test/x", "other.test"},
        {"https://www.other.test/", "www.other.test"},
        // Another site on a port of its own is named with it, as every list names a site.
        {"http://other.test:8080/x", "other.test:8080"},
        {"https://other.test:443/x", "other.test"},
        {"nonsense", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph.sectionName(c.url), c.section) << c.url;
}

TEST(SiteGraph, AddingBuildsTheTreeOnce)
{
    SiteGraph graph("https://site.test/");
    EXPECT_EQ(graph.add("https://site.test/", std::string_view("https://elsewhere.test/"), false), 0);
    const auto& root = graph.nodes()[0];
    EXPECT_EQ(root.parent, -1);
    EXPECT_EQ(root.level, 0);
    EXPECT_EQ(root.section, -1);
    EXPECT_EQ(graph.add("https://site.test/", std::nullopt, true), 0);
    EXPECT_EQ(graph.structureRevision(), 1);
    EXPECT_EQ(graph.revision(), 1);

    EXPECT_EQ(graph.add("https://site.test/a", std::nullopt, false), 1);
    EXPECT_EQ(graph.add("https://site.test/b", std::string_view("https://site.test/unknown"), true), 2);
    EXPECT_EQ(graph.add("https://site.test/a/x", std::string_view("https://site.test/a"), false), 3);
    EXPECT_EQ(graph.nodes()[1].parent, 0);
    EXPECT_EQ(graph.nodes()[2].parent, 0);
    EXPECT_EQ(graph.nodes()[2].level, 1);
    EXPECT_TRUE(graph.nodes()[2].viaSitemap);
    EXPECT_EQ(graph.nodes()[3].parent, 1);
    EXPECT_EQ(graph.nodes()[3].level, 2);
    EXPECT_EQ(graph.maxLevel(), 2);
    EXPECT_EQ(graph.children(), (std::vector<std::vector<int>>{{1, 2}, {3}, {}, {}}));
    ASSERT_EQ(graph.sections().size(), 2u);
    EXPECT_EQ(graph.sections()[0], (SiteGraph::Section{"a", false, 2, 0, true}));
    EXPECT_EQ(graph.sections()[1], (SiteGraph::Section{"b", false, 1}));
    EXPECT_EQ(graph.node("https://site.test/a/x"), 3);
    EXPECT_EQ(graph.node("https://site.test/A/x"), std::nullopt);
    EXPECT_EQ(graph.section("b"), 1);
}

TEST(SiteGraph, EventsChangeStatesAndCounters)
{
    SiteGraph graph("https://site.test/");
    graph.apply(found("https://site.test/"));
    graph.apply(found("https://site.test/page", "https://site.test/"));
    graph.apply(found("https://site.test/logo.png", "https://site.test/", DiscoverySource::resource));
    graph.apply(found("https://site.test/listed", std::nullopt, DiscoverySource::sitemap));
    EXPECT_EQ(graph.count(), 3);
    EXPECT_TRUE(graph.nodes()[2].viaSitemap);
    const auto structure = graph.structureRevision();
    const auto revision = graph.revision();

    graph.apply(CrawlEvent::fetchStarted("https://site.test/page"));
    EXPECT_EQ(graph.nodes()[1].state, State::fetching);
    EXPECT_EQ(graph.revision(), revision + 1);
    EXPECT_EQ(graph.structureRevision(), structure);

    struct Case {
        const char* state;
        int status;
        State expected;
    } cases[] = {{"done", 200, State::done}, {"done", 404, State::failed}, {"skipped", 200, State::blocked},
                 {"error", 0, State::failed}};
    for (const auto& c : cases) {
        graph.apply(fetched("https://site.test/page", c.state, c.status));
        EXPECT_EQ(graph.nodes()[1].state, c.expected) << c.state << c.status;
        EXPECT_EQ(graph.nodes()[1].status, c.status);
    }
    EXPECT_DOUBLE_EQ(graph.nodes()[1].responseTime, 0.3);
    EXPECT_EQ(graph.nodes()[1].issues, 2);
    // A section counts its nodes, and among them the HTML pages: a 404 is no page of it.
    const auto& section = graph.sections()[static_cast<std::size_t>(graph.nodes()[1].section)];
    EXPECT_EQ(section.count, 1);
    EXPECT_EQ(section.pages, 0) << "the last answer was an error";
    graph.apply(fetched("https://site.test/page", "done", 200));
    EXPECT_TRUE(graph.nodes()[1].page);
    EXPECT_EQ(graph.sections()[static_cast<std::size_t>(graph.nodes()[1].section)].pages, 1);
    graph.apply(fetched("https://site.test/page", "done", 404));
    EXPECT_EQ(graph.sections()[static_cast<std::size_t>(graph.nodes()[1].section)].pages, 0);

    // Events about addresses outside the tree, and other events, leave both counters alone.
    const auto after = graph.revision();
    graph.apply(CrawlEvent::fetchStarted("https://site.test/logo.png"));
    graph.apply(fetched("https://site.test/nowhere", "done", 200));
    graph.apply(found("https://site.test/page", "https://site.test/"));
    graph.apply(CrawlEvent::stateChanged(CrawlState::running));
    EXPECT_EQ(graph.revision(), after);
    EXPECT_EQ(graph.structureRevision(), structure);
}

TEST(SiteGraph, NodeStatesFromStoredTexts)
{
    struct Case {
        const char* state;
        int status;
        State expected;
    } cases[] = {
        {"queued", 0, State::queued},   {"fetching", 200, State::queued}, {"blocked", 0, State::blocked},
        {"skipped", 404, State::blocked}, {"error", 200, State::failed},  {"done", 399, State::done},
        {"done", 400, State::failed},   {"anything", 500, State::failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteGraph::nodeState(c.state, c.status), c.expected) << c.state << c.status;
    EXPECT_EQ(SiteGraph::nodeStateFromRaw(4), State::blocked);
    EXPECT_EQ(SiteGraph::nodeStateFromRaw(5), std::nullopt);
}

TEST(SiteGraph, WwwPrefixAndHostSections)
{
    SiteGraph graph("https://www.site.test/");
    graph.add("https://www.site.test/", std::nullopt, false);
    graph.add("https://site.test/a/b", std::nullopt, false);
    graph.add("https://WWW.SITE.TEST/a", std::nullopt, false);
    graph.add("https://www.other.test/", std::nullopt, false);
    EXPECT_EQ(graph.nodes()[1].section, graph.nodes()[2].section);
    EXPECT_EQ(graph.sections()[0].name, "a");
    const auto& host = graph.sections()[1];
    EXPECT_EQ(host.name, "www.other.test");
    EXPECT_TRUE(host.isHost);
    EXPECT_EQ(graph.sectionLabel(1), "www.other.test");
}

TEST(SiteGraph, VersionedFolderStartGivesTheSectionsBelowIt)
{
    for (const char* seed : {"http://127.0.0.1:8771/3.11/", "http://127.0.0.1:8771/3.11"}) {
        SiteGraph graph(seed);
        graph.add(seed, std::nullopt, false);
        for (const char* path : {"library/os.html", "tutorial/index.html", "library/re.html", "genindex.html"})
            graph.add(std::string("http://127.0.0.1:8771/3.11/") + path, seed, false);
        std::vector<std::string> labels;
        for (int section = 0; section < static_cast<int>(graph.sections().size()); ++section)
            labels.push_back(graph.sectionLabel(section));
        EXPECT_EQ(labels, (std::vector<std::string>{"/3.11/library/", "/3.11/tutorial/", "/3.11/genindex.html"}))
            << seed;
    }
}

TEST(SiteGraph, FileStartRedirectedToItsSlashFormIsAFolder)
{
    const std::string seed = "https://site.test/guide.html";
    // Live, the redirect's target is discovered before the start's own fetch reports the 301;
    // from the store, the start's row is restored before its target's.
    SiteGraph live(seed);
    live.apply(found(seed, std::nullopt, DiscoverySource::seed));
    live.apply(found("https://site.test/other/x.html", std::nullopt, DiscoverySource::sitemap));
    live.apply(found(seed + "/", seed));
    EXPECT_EQ(live.seedPrefix(), "/");
    const auto before = live.structureRevision();
    live.apply(fetched(seed, "done", 301));
    live.apply(found(seed + "/intro/a.html", seed + "/"));

    SiteGraph stored(seed);
    stored.update(stored.add(seed, std::nullopt, false), "done", 301, 0.1, 0, false);
    stored.add("https://site.test/other/x.html", std::nullopt, true);
    stored.add(seed + "/", seed, false);
    stored.add(seed + "/intro/a.html", seed + "/", false);

    for (const SiteGraph* graph : {&live, &stored}) {
        EXPECT_EQ(graph->seedPrefix(), "/guide.html/");
        ASSERT_EQ(graph->sections().size(), 3U);
        const auto nameOf = [graph](int node) {
            return graph->sections()[static_cast<std::size_t>(graph->nodes()[static_cast<std::size_t>(node)].section)].name;
        };
        // The landed folder's own page opens the start section; an address outside it is named
        // from the host's root.
        EXPECT_EQ(nameOf(1), "/other");
        EXPECT_EQ(nameOf(2), "");
        EXPECT_EQ(graph->sectionLabel(graph->nodes()[1].section), "/other/");
        EXPECT_EQ(graph->sectionLabel(graph->nodes()[2].section), "/guide.html/");
        EXPECT_EQ(graph->sectionLabel(graph->nodes()[3].section), "/guide.html/intro/");
        EXPECT_EQ(graph->sections()[1].count, 1);
    }
    EXPECT_GT(live.structureRevision(), before + 1);

    // A file that answers itself, or redirects elsewhere, stays a file.
    SiteGraph file(seed);
    file.update(file.add(seed, std::nullopt, false), "done", 200, 0.1, 0, true);
    file.add(seed + "/", seed, false);
    SiteGraph moved(seed);
    moved.update(moved.add(seed, std::nullopt, false), "done", 301, 0.1, 0, false);
    moved.add("https://site.test/start.html", seed, false);
    EXPECT_EQ(file.seedPrefix(), "/");
    EXPECT_EQ(moved.seedPrefix(), "/");
}

// However the start redirects (to another host name, to https and www, to its slash form), the
// site hangs under the page it landed on: its sections are those of the landed site, and its
// branches are those below that page. Live, the target is found before the start's 301 is
// reported; from the store, the start's row comes first.
TEST(SiteGraph, AStartThatRedirectsHandsTheSiteToWhereItLanded)
{
    struct Case {
        std::string start;
        std::string landed;
        std::vector<std::string> labels;
    } cases[] = {
        {"http://127.0.0.1:8812/", "http://localhost:8812/", {"/", "/guide/", "/api/"}},
        {"http://site.test/", "https://www.site.test/", {"/", "/guide/", "/api/"}},
        {"http://127.0.0.1:8771/3.11", "http://127.0.0.1:8771/3.11/", {"/3.11/", "/3.11/guide/", "/3.11/api/"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> below = {c.landed + "guide/a.html", c.landed + "api/x.html",
                                                c.landed + "guide/b.html"};
        SiteGraph live(c.start);
        live.apply(found(c.start, std::nullopt, DiscoverySource::seed));
        live.apply(found(c.landed, c.start));
        live.apply(fetched(c.start, "done", 301));
        live.apply(fetched(c.landed, "done", 200));
        for (const auto& page : below)
            live.apply(found(page, c.landed));

        SiteGraph stored(c.start);
        stored.update(stored.add(c.start, std::nullopt, false), "done", 301, 0.1, 0, false);
        stored.update(stored.add(c.landed, c.start, false), "done", 200, 0.1, 0, true);
        for (const auto& page : below)
            stored.add(page, c.landed, false);

        for (const SiteGraph* graph : {&live, &stored}) {
            std::vector<std::string> labels;
            for (int section = 0; section < static_cast<int>(graph->sections().size()); ++section)
                labels.push_back(graph->sectionLabel(section));
            EXPECT_EQ(labels, c.labels) << c.start;
            EXPECT_EQ(graph->landing(), 1) << c.start;
            EXPECT_EQ(graph->branches(), (std::vector<int>{2, 3, 4})) << c.start;
            // The redirect adds no click: what the landed page links to is one click deep.
            std::vector<int> levels;
            for (const auto& node : graph->nodes())
                levels.push_back(node.level);
            EXPECT_EQ(levels, (std::vector<int>{0, 0, 1, 1, 1})) << c.start;
            EXPECT_EQ(graph->maxLevel(), 1) << c.start;
        }
    }

    // A start that answers itself keeps its own branches, and so does one whose redirect's target
    // came in from a sitemap before it.
    SiteGraph answered("http://site.test/");
    answered.update(answered.add("http://site.test/", std::nullopt, false), "done", 200, 0.1, 0, true);
    answered.add("http://site.test/a/", "http://site.test/", false);
    answered.add("http://site.test/a/b", "http://site.test/a/", false);
    SiteGraph listed("http://site.test/");
    listed.update(listed.add("http://site.test/", std::nullopt, false), "done", 301, 0.1, 0, false);
    listed.add("https://site.test/", std::nullopt, true);
    listed.add("https://site.test/a/", "https://site.test/", false);
    for (const SiteGraph* graph : {&answered, &listed}) {
        EXPECT_EQ(graph->landing(), std::nullopt);
        EXPECT_EQ(graph->branches(), (std::vector<int>{1}));
    }
}

// A label names the path a section stands for, whether the tree holds the address or not.
TEST(SiteGraph, SectionLabelsNameRealPaths)
{
    struct Case {
        const char* seed;
        const char* url;
        const char* label;
    } cases[] = {
        {"https://site.test/index.html", "https://site.test/library/os.html", "/library/"},
        {"https://site.test/index.html", "https://site.test/a.html", "/a.html"},
        {"https://site.test/", "https://site.test/robots.txt", "/robots.txt"},
        {"https://site.test/", "https://site.test/blog/x", "/blog/"},
        // A dot names no file: a versioned folder is a folder.
        {"https://site.test/", "https://site.test/3.11/library/os.html", "/3.11/"},
        // A page named without an extension is a page, unless a page lies below it.
        {"https://site.test/docs/", "https://site.test/docs/api", "/docs/api"},
        {"https://site.test/docs/", "https://site.test/docs/api/", "/docs/api/"},
        {"https://site.test/docs/", "https://site.test/docs/", "/docs/"},
        {"https://site.test/docs/", "https://site.test/docs/dist/x.tar.gz", "/docs/dist/"},
        {"https://site.test/docs/", "https://site.test/docs/x.tar.gz", "/docs/x.tar.gz"},
        // Outside the start folder, the page's own path from the host's root.
        {"https://site.test/docs/", "https://site.test/", "/"},
        {"http://127.0.0.1:8771/3.11/", "http://127.0.0.1:8771/bugs.html", "/bugs.html"},
        {"http://127.0.0.1:8771/3.11/", "http://127.0.0.1:8771/3.11/bugs.html", "/3.11/bugs.html"},
        {"http://127.0.0.1:8771/3.11/", "http://127.0.0.1:8771/3.11", "/3.11/"},
        {"http://127.0.0.1:8771/3.11/", "http://127.0.0.1:8771/3.10/library/os.html", "/3.10/"},
        {"http://127.0.0.1:8771/3.11/", "http://other.test:8080/3.11/x", "other.test:8080"},
    };
    for (const auto& c : cases) {
        SiteGraph graph(c.seed);
        graph.add(c.seed, std::nullopt, false);
        const int node = graph.add(c.url, std::nullopt, false);
        EXPECT_EQ(graph.sectionLabelOf(c.url), c.label) << c.seed << " " << c.url;
        if (node > 0) EXPECT_EQ(graph.sectionLabel(graph.nodes()[static_cast<std::size_t>(node)].section), c.label) << c.url;
    }
    // The root belongs to no section, and neither does an index outside the list.
    const SiteGraph root("https://site.test/");
    EXPECT_EQ(root.sectionLabel(-1), "other");
    EXPECT_EQ(root.sectionLabel(7), "other");
}

TEST(SiteGraph, PaletteSlotsRankSectionsBySize)
{
    // Sections a..g sized 3, 5, 5, 1, 2, 1, 4: equal sizes keep their order of creation.
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    const std::pair<const char*, int> sizes[] = {{"a", 3}, {"b", 5}, {"c", 5}, {"d", 1}, {"e", 2}, {"f", 1}, {"g", 4}};
    for (const auto& [name, size] : sizes) {
        for (int i = 0; i < size; ++i)
            graph.add(std::string("https://site.test/") + name + "/" + std::to_string(i), std::nullopt, false);
    }
    EXPECT_EQ(graph.paletteSlots(6), (std::vector<int>{3, 0, 1, 5, 4, 6, 2}));
    EXPECT_EQ(graph.paletteSlots(2), (std::vector<int>{2, 0, 1, 2, 2, 2, 2}));
    EXPECT_TRUE(SiteGraph("https://site.test/").paletteSlots(6).empty());
}

TEST(SiteGraph, CopiesAreIndependentValues)
{
    SiteGraph graph("https://site.test/");
    graph.add("https://site.test/", std::nullopt, false);
    SiteGraph copy = graph;
    copy.add("https://site.test/more", std::nullopt, false);
    EXPECT_EQ(graph.count(), 1);
    EXPECT_EQ(graph.node("https://site.test/more"), std::nullopt);
    EXPECT_EQ(copy.node("https://site.test/more"), 1);
}

TEST(SiteGraph, ManyAddressesStayFindable)
{
    SiteGraph graph("https://site.test/");
    for (int i = 0; i < 5000; ++i)
        graph.add("https://site.test/p/" + std::to_string(i), std::nullopt, false);
    for (int i = 0; i < 5000; i += 7)
        EXPECT_EQ(graph.node("https://site.test/p/" + std::to_string(i)), i);
    EXPECT_EQ(graph.node("https://site.test/p/5000"), std::nullopt);
}

} // namespace
} // namespace talvix
