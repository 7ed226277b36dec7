// Fernridge Trail Supply: a small outdoor-gear shop with a journal, crawled by the live tour. It
// carries the faults such a site gathers over the years (thin and untitled pages, duplicate
// descriptions, broken and redirected links, an old journal layout, a private area refused to
// robots), so every screen has something to show.

#include "TourSites.h"

#include <array>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>

namespace tour_sites {

namespace {

// One shop section. The slug is the path part after /shop/ and must be lower-case letters, because
// the routes match it with [a-z]+. A product has no record beyond its name: its address comes from
// slugOf, and its position in the array decides its weight, its neighbour and which faults its
// page shows.
struct Category {
    const char* slug;
    const char* name;
    std::array<const char*, 12> products;
};

// Order matters here: moving a product changes how its page behaves, and the trip reports pick
// their kit by position. Give every category twelve names, since a shorter list leaves null
// pointers at the end that the loops would turn into strings. Names in one category need different
// slugs, because the product route stops at the first match.
const std::array<Category, 8> categories = {{
    {"tents", "Tents", {"Ridgeline 2 Tent", "Ridgeline 3 Tent", "Cairn Solo Bivy", "Larch Family Tent", "Tarn Ultralight Tarp",
                        "Heather Dome 2", "Summit Storm Tent", "Pinewood Cabin Tent", "Glen Trekking Shelter",
                        "Drift Hammock Tent", "Basecamp 6 Tent", "Fell Pack Tent"}},
    {"packs", "Backpacks", {"Corrie 38 Pack", "Corrie 48 Pack", "Scree Daypack 22", "Talus 65 Expedition",
                             "Burn Hydration Vest", "Kestrel Travel Pack", "Moss Kids Pack", "Granite Climbing Pack",
                             "Heath Waist Pack", "Spindrift Ski Pack", "Ember Commuter Pack", "Bothy Duffel 70"}},
    {"sleeping", "Sleeping bags", {"Aurora Down Bag -5", "Aurora Down Bag +2", "Thaw Synthetic Bag", "Quilt 600",
                                    "Hollow Mat Regular", "Hollow Mat Long", "Foam Sit Pad", "Silk Liner",
                                    "Winter Mummy -15", "Kids Cocoon Bag", "Inflatable Pillow", "Double Camp Mat"}},
    {"stoves", "Stoves and cooking", {"Haverby Stove", "Peat Gas Burner", "Titan Pot Set", "Flint Kettle 1L",
                                      "Windshield Kit", "Spork Trio", "Folding Mug", "Cook Station Duo",
                                      "Canister 230g", "Spice Roll", "Dry Bag Pantry", "Water Filter Bottle"}},
    {"jackets", "Jackets", {"Squall Hardshell", "Squall Hardshell Women", "Brae Insulated Jacket", "Loch Fleece",
                             "Cloudburst Poncho", "Gorse Softshell", "Tundra Parka", "Mist Windshirt",
                             "Bracken Gilet", "Hail Overtrousers", "Kids Rain Set", "Frost Down Hoodie"}},
    {"boots", "Boots", {"Crag Mid Boot", "Crag Low Shoe", "Moor Walking Boot", "Scramble Approach Shoe",
                         "Bog Wellington", "Trail Runner Fen", "Winter Boot Rime", "Kids Hiker",
                         "Gaiters Classic", "Insoles Plus", "Boot Wax", "Camp Slipper"}},
    {"navigation", "Navigation", {"Baseplate Compass", "Sighting Compass", "Map Case A4", "GPS Handheld 66",
                                   "Altimeter Watch", "Headtorch 400", "Headtorch 900", "Whistle and Mirror",
                                   "Route Card Pad", "Map Measurer", "Emergency Beacon", "Solar Charger"}},
    {"climbing", "Climbing", {"Harness Tor", "Helmet Arete", "Belay Device Notch", "Screwgate Set",
                               "Chalk Bag", "Rope 9.8 60m", "Quickdraw Pack", "Crash Pad Scree",
                               "Approach Gloves", "Nut Key", "Sling 120", "Rope Bag"}},
}};

// Each entry serves as both the path under /guides/ and the visible link text. Keep to lower-case
// letters and hyphens, the characters that the guide route accepts.
const std::array<const char*, 12> guides = {"layering-for-the-hills", "choosing-a-tent", "first-wild-camp",
                                            "stove-safety", "boot-fitting", "map-and-compass-basics",
                                            "packing-light", "winter-skills", "leave-no-trace",
                                            "kids-on-the-trail", "care-for-down", "scrambling-grades"};

// Turns a product name into its path part: letters and digits are kept in lower case, and any run
// of other characters becomes one hyphen, with none at either end. "Aurora Down Bag -5" gives
// aurora-down-bag-5, and "Rope 9.8 60m" gives rope-9-8-60m. Links, sitemap and product route all
// call this, so a change here moves them together.
std::string slugOf(const std::string& name)
{
    std::string slug;
    for (char c : name) {
        // The casts matter: isalnum and tolower are undefined for negative values, which a plain
        // char can hold for bytes outside ASCII.
        if (std::isalnum(static_cast<unsigned char>(c))) slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!slug.empty() && slug.back() != '-') slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

// Builds the header and footer together, so the footer's markup comes before the page's main
// content. The partner argument is a base address without a trailing slash; it makes the mountain
// rescue link point to another host, giving each page that uses this block an external link.
std::string navigation(const std::string& partner)
{
    std::string nav = "<header><a href=\"/\"><img src=\"/logo.svg\" alt=\"Fernridge Trail Supply\"></a><nav>";
    for (const Category& category : categories)
        nav += "<a href=\"/shop/" + std::string(category.slug) + "\">" + category.name + "</a> ";
    nav += "<a href=\"/tree/blog\">Journal</a> <a href=\"/guides\">Guides</a> <a href=\"/about\">About</a></nav></header>";
    nav += "<footer><a href=\"/contact\">Contact</a> <a href=\"/delivery\">Delivery</a> <a href=\"/returns\">Returns</a> "
           "<a href=\"" + partner + "/partners/mountain-rescue\">Mountain rescue</a></footer>";
    return nav;
}

void html(httplib::Response& response, const std::string& body, int status = 200)
{
    response.status = status;
    response.set_content(body, "text/html; charset=utf-8");
}

// The target goes into Location as given. The callers pass paths, so the client stays on whichever
// host name it asked.
void redirect(httplib::Response& response, const std::string& to, int status = 301)
{
    response.status = status;
    response.set_header("Location", to);
}

} // namespace

// Registers every route of the site and returns; the handlers run later, on requests. They
// therefore capture partner and origin by value, as references to these locals would dangle. A
// pattern has to match the whole path, which is why /shop/tents reaches the category route and
// /shop/tents/larch-family-tent the product route.
void mountLiveSite(const Mount& mount)
{
    httplib::Server& server = mount.server;
    // A second loopback host for the external links: the same server under another name.
    const std::string partner = "http://localhost:" + std::to_string(mount.port);
    // Used where a full address is needed: the Sitemap line of robots.txt and the loc entries of
    // the sitemaps.
    const std::string origin = mount.origin;

    // Disallow rules match by prefix. The home page links to /blocked, so a crawler that obeys
    // these rules discovers the address but does not fetch it.
    server.Get("/robots.txt", [origin](const httplib::Request&, httplib::Response& response) {
        response.set_content("User-agent: *\nDisallow: /blocked\nDisallow: /account/\n\nSitemap: " + origin +
                                 "/sitemap.xml\n",
                             "text/plain");
    });
    // An index only: the page addresses are in the two child sitemaps, so a crawler needs a second
    // round of requests to reach them.
    server.Get("/sitemap.xml", [origin](const httplib::Request&, httplib::Response& response) {
        response.set_content("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
                             "<sitemap><loc>" + origin + "/sitemap-shop.xml</loc></sitemap>\n"
                             "<sitemap><loc>" + origin + "/sitemap-journal.xml</loc></sitemap>\n"
                             "</sitemapindex>\n",
                             "application/xml");
    });
    // Built from the same table as the shop pages, so new products appear without a change here.
    // It lists 8 categories, 96 products and one extra address; the category entries alone carry a
    // lastmod.
    server.Get("/sitemap-shop.xml", [origin](const httplib::Request&, httplib::Response& response) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
        for (const Category& category : categories) {
            xml += "<url><loc>" + origin + "/shop/" + category.slug + "</loc><lastmod>2026-11-02</lastmod></url>\n";
            for (const char* product : category.products)
                xml += "<url><loc>" + origin + "/shop/" + category.slug + "/" + slugOf(product) + "</loc></url>\n";
        }
        // Listed though long gone: the sitemaps screen shows what the crawl found instead.
        xml += "<url><loc>" + origin + "/shop/clearance-2019</loc></url>\n";
        // The hyphen and digits in clearance-2019 keep it from matching the category pattern, and
        // without a further slash it does not fit the product pattern either.
        response.set_content(xml + "</urlset>\n", "application/xml");
    });
    server.Get("/sitemap-journal.xml", [origin](const httplib::Request&, httplib::Response& response) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
        // The count of 40 reports is repeated in the journal index and in the report route; change
        // them together, or the sitemap and the links will disagree with the pages that answer.
        for (int post = 0; post < 40; ++post)
            xml += "<url><loc>" + origin + "/tree/blog/" + std::to_string(post) + "</loc></url>\n";
        response.set_content(xml + "</urlset>\n", "application/xml");
    });
    server.Get("/logo.svg", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"40\"><rect width=\"40\" "
                             "height=\"40\" rx=\"8\" fill=\"#2f6b4f\"/><text x=\"48\" y=\"27\" font-size=\"18\">"
                             "Fernridge</text></svg>",
                             "image/svg+xml");
    });
    // Draws a picture for whatever name is asked, with the name written on it, so a new product
    // needs no image file: /img/larch-family-tent.svg shows "larch-family-tent".
    server.Get(R"(/img/(.+)\.svg)", [](const httplib::Request& request, httplib::Response& response) {
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"420\"><rect width=\"640\" "
                          "height=\"420\" fill=\"#8aa68f\"/><text x=\"24\" y=\"60\" font-size=\"32\">" +
                          request.matches[1].str() + "</text></svg>";
        response.set_content(svg, "image/svg+xml");
    });

    server.Get("/", [partner](const httplib::Request&, httplib::Response& response) {
        std::string body = navigation(partner) + "<main><h1>Gear for every hill, glen and bothy</h1>"
                           "<p>Fernridge Trail Supply has kitted out walkers, climbers and wild campers since 1998. "
                           "Everything we sell is tested on the fells behind our shop.</p>"
                           "<img src=\"/img/storefront.svg\" alt=\"Our shop at the foot of the ridge\">";
        // Each section links to its category and to that category's first product; the other
        // eleven are found through the category page or the product pages' links to one another.
        for (const Category& category : categories)
            body += "<section><h2><a href=\"/shop/" + std::string(category.slug) + "\">" + category.name +
                    "</a></h2><p><a href=\"/shop/" + std::string(category.slug) + "/" + slugOf(category.products[0]) +
                    "\">" + category.products[0] + "</a></p></section>";
        // Apart from /blocked, these links lead through redirects: the journal link and /redirect
        // take one hop, /chain/1 takes three and /loop-a never arrives.
        body += "<p><a href=\"/tree/blog/0/old\">Read the journal</a> · <a href=\"/redirect\">Winter sale</a> · "
                "<a href=\"/chain/1\">Gift cards</a> · <a href=\"/loop-a\">Loyalty club</a> · "
                "<a href=\"/blocked\">Trade accounts</a> · <a href=\"/a\">Store events</a></p></main>";
        html(response, page("Fernridge Trail Supply – outdoor gear, tested on the hills",
                            "Tents, packs, boots and jackets for walkers, climbers and wild campers, with free "
                            "delivery over £50.",
                            body, "<link rel=\"canonical\" href=\"/\">"));
    });

    server.Get(R"(/shop/([a-z]+))", [partner](const httplib::Request& request, httplib::Response& response) {
        const std::string slug = request.matches[1].str();
        for (const Category& category : categories) {
            if (slug != category.slug) continue;
            std::string body = navigation(partner) + "<main><h1>" + category.name + "</h1><ul>";
            for (const char* product : category.products)
                body += "<li><a href=\"/shop/" + slug + "/" + slugOf(product) + "\">" + product + "</a></li>";
            body += "</ul></main>";
            html(response, page(std::string(category.name) + " | Fernridge Trail Supply",
                                std::string("Shop ") + category.name + " at Fernridge Trail Supply.", body));
            // Leaves the handler once the page is written; falling out of the loop means that no
            // category had this slug, and the 404 below would otherwise replace the answer.
            return;
        }
        html(response, page("Page not found", "", navigation(partner) + "<h1>We couldn't find that page</h1>"), 404);
    });

    // Finds the product by slugging each name in the category and comparing, then lets its index
    // choose the page's features, so every category shows the same pattern. Index 7 in tents,
    // pinewood-cabin-tent, gets no alt text, a "Coming soon" body and an empty title, yet keeps
    // the shared description because 7 % 3 is 1.
    server.Get(R"(/shop/([a-z]+)/([a-z0-9-]+))", [partner](const httplib::Request& request, httplib::Response& response) {
        const std::string slug = request.matches[1].str();
        const std::string item = request.matches[2].str();
        for (const Category& category : categories) {
            if (slug != category.slug) continue;
            for (std::size_t index = 0; index < category.products.size(); ++index) {
                const std::string name = category.products[index];
                if (slugOf(name) != item) continue;
                // Stoves answer slowly: their stock check reaches a warehouse far away.
                if (slug == std::string("stoves")) std::this_thread::sleep_for(std::chrono::milliseconds(350));
                // Wraps round at the end, so index 11 links to index 0 and the twelve products
                // form a ring: reaching one is enough to reach them all.
                const std::string next = category.products[(index + 1) % category.products.size()];
                std::string body = navigation(partner) + "<main><h1>" + name + "</h1>";
                // The photo team never finished the alt texts of the later products.
                body += "<img src=\"/img/" + item + ".svg\"" + (index < 6 ? " alt=\"" + name + "\"" : std::string()) + ">";
                // Indexes 3, 7 and 11 get the thin page. The others get a weight that grows by 37
                // g per position, from 400 g at index 0 to 770 g at index 10, so these pages are
                // similar but not identical.
                if (index % 4 != 3)
                    body += "<p>The " + name + " is built for long days in changeable weather. Our staff carried it "
                            "over the Cairngorm plateau and through a wet week on the Cape Wrath Trail before it "
                            "earned a place on our shelves.</p><h2>Technical details</h2><ul><li>Weight: " +
                            std::to_string(400 + 37 * static_cast<int>(index)) + " g</li><li>Warranty: two years</li></ul>"
                            "<h2>Care</h2><p>Dry it fully before storing, away from direct sun.</p>";
                else
                    body += "<p>Coming soon.</p>";
                // The guide follows the product's index, so index 3 of every category links to
                // stove-safety, whatever the category sells.
                body += "<p>See also <a href=\"/shop/" + slug + "/" + slugOf(next) + "\">" + next + "</a> and our <a href=\"/guides/" +
                        guides[index % guides.size()] + "\">guide</a>.</p>";
                // This path fits the product route but equals no product's slug, so it ends in the
                // 404 below. It gives one broken internal link per category; a product named
                // "Discontinued Model" would mend it.
                if (index == 5) body += "<p><a href=\"/shop/" + slug + "/discontinued-model\">Last year's model</a></p>";
                // Each product has its own review address on the partner host, which gives the
                // external link check many different targets.
                body += "<p><a href=\"" + partner + "/reviews/" + item + "\">Independent review</a></p>";
                body += "</main>";
                // One description per category: the product feed never filled them per product.
                const std::string description =
                    index % 3 == 0 ? std::string() : std::string("Buy ") + category.name + " online at Fernridge.";
                // Descriptions are empty at indexes 0, 3, 6 and 9; the remaining eight products of
                // a category share one sentence.
                const std::string title = index == 7 ? std::string() : name + " | " + category.name + " | Fernridge Trail Supply";
                // The sitemap and the category page still list this product, so a crawler meets a
                // listed page that asks not to be indexed.
                const std::string head = index == 9 ? "<meta name=\"robots\" content=\"noindex\">" : "";
                html(response, page(title, description, body, head));
                return;
            }
        }
        // Reached for an unknown category as well as for an unknown product in a known one. The
        // navigation stays, so the error page still links back into the shop.
        html(response, page("Page not found", "", navigation(partner) + "<h1>We couldn't find that page</h1>"), 404);
    });

    server.Get("/tree/blog", [partner](const httplib::Request&, httplib::Response& response) {
        std::string body = navigation(partner) + "<main><h1>The Fernridge journal</h1><ul>";
        for (int post = 0; post < 40; ++post)
            body += "<li><a href=\"/tree/blog/" + std::to_string(post) + "\">Trip report " + std::to_string(post + 1) + "</a></li>";
        // Reports 0 to 9 repeat this description word for word, which makes a group of eleven
        // pages with the same text; edit both places together.
        html(response, page("Journal | Fernridge Trail Supply", "Trip reports and news from the shop.", body + "</ul></main>"));
    });
    // Only digits match, and they are passed on as text without a range check: /tree/blog/99/old
    // redirects first and gets its 404 from the report route.
    server.Get(R"(/tree/blog/(\d+)/old)", [](const httplib::Request& request, httplib::Response& response) {
        redirect(response, "/tree/blog/" + request.matches[1].str());
    });
    // Addresses count from 0 but headings from 1, so /tree/blog/0 is "Trip report 1" and
    // /tree/blog/39 is the last, "Trip report 40".
    server.Get(R"(/tree/blog/(\d+))", [partner](const httplib::Request& request, httplib::Response& response) {
        const int post = std::stoi(request.matches[1].str());
        if (post >= 40) {
            html(response, page("Page not found", "", "<h1>We couldn't find that page</h1>"), 404);
            return;
        }
        std::string body = navigation(partner) + "<main><article><h1>Trip report " + std::to_string(post + 1) + "</h1>";
        body += "<p>We left the car park before first light, the burn loud after a night of rain. By the bealach "
                "the cloud had lifted enough to show the ridge ahead, and the snow patches on the north faces.</p>";
        // Every fifth report (4, 9, up to 39) skips this paragraph and stays short. In the rest
        // the number picks the kit: post 13 takes category 5 and product 1, "Crag Low Shoe", with
        // guide 1, choosing-a-tent. The divisors 8 and 12 are the table sizes and must follow
        // them. The weather link leads to the partner page that answers 410, so one dead external
        // address is linked from 32 reports.
        if (post % 5 != 4)
            body += "<p>Kit notes: the " + std::string(categories[post % 8].products[post % 12]) +
                    " earned its keep again. Read our <a href=\"/guides/" + guides[post % 12] + "\">guide</a> before "
                    "you go, and check the forecast with the <a href=\"" + partner + "/partners/weather\">mountain "
                    "weather service</a>.</p>";
        // The backward link goes through the old address and costs a redirect, while the forward
        // link is direct. The first and last reports drop the link that would leave the range.
        if (post > 0) body += "<p><a href=\"/tree/blog/" + std::to_string(post - 1) + "/old\">Previous report</a></p>";
        if (post + 1 < 40) body += "<p><a href=\"/tree/blog/" + std::to_string(post + 1) + "\">Next report</a></p>";
        body += "</article></main>";
        // The early reports all shared the journal's description.
        html(response, page("Trip report " + std::to_string(post + 1) + " | Fernridge journal",
                            post < 10 ? "Trip reports and news from the shop." : "Trip report number " + std::to_string(post + 1) + " from the Fernridge team.",
                            body));
    });

    server.Get("/guides", [partner](const httplib::Request&, httplib::Response& response) {
        std::string body = navigation(partner) + "<main><h1>Guides</h1><ul>";
        for (const char* guide : guides) body += "<li><a href=\"/guides/" + std::string(guide) + "\">" + guide + "</a></li>";
        html(response, page("Guides | Fernridge Trail Supply", "How-to guides from our staff.", body + "</ul></main>"));
    });
    // Accepts any name of lower-case letters and hyphens and answers 200 without consulting the
    // guides list, so a misspelt guide link shows up as an extra page, not as a broken link.
    server.Get(R"(/guides/([a-z-]+))", [partner](const httplib::Request& request, httplib::Response& response) {
        const std::string guide = request.matches[1].str();
        std::string body = navigation(partner) + "<main><h1>" + guide + "</h1><p>Our staff wrote this guide from "
                           "years of days out in every season. Start with the basics and build from there.</p>"
                           "<h2>Before you go</h2><p>Tell someone your route and when you expect to be back.</p>"
                           "<h2>On the hill</h2><p>Turn back early; the hill will be there next weekend.</p></main>";
        html(response, page("Guide: " + guide + " | Fernridge Trail Supply",
                            "A Fernridge staff guide: " + guide + ".", body));
    });
    for (const char* path : {"/about", "/contact", "/delivery", "/returns", "/a", "/b"}) {
        // Each handler keeps its own std::string copy of the path. The string type also makes the
        // comparisons below compare text; on the loop's char pointers they would compare
        // addresses.
        server.Get(path, [partner, path = std::string(path)](const httplib::Request&, httplib::Response& response) {
            // The two event pages have set headings; the others use their path without the slash,
            // so /delivery is headed "delivery". All six share one body text and an empty
            // description.
            const std::string heading = path == "/a" ? "Store events" : path == "/b" ? "Store events archive" : path.substr(1);
            html(response, page(heading + " | Fernridge Trail Supply", "",
                                navigation(partner) + "<main><h1>" + heading + "</h1><p>Open daily from 9 until 6, "
                                "late on Thursdays.</p><p><a href=\"/b\">Past events</a></p></main>"));
        });
    }
    // Answers normally when asked; it is the robots.txt rule that keeps an obedient crawler out.
    server.Get("/blocked", [](const httplib::Request&, httplib::Response& response) {
        html(response, page("Trade accounts", "", "<h1>Trade accounts</h1>"));
    });
    server.Get("/redirect", [](const httplib::Request&, httplib::Response& response) { redirect(response, "/a"); });
    // Counts up to 3 and then leaves: /chain/1 goes to /chain/2, /chain/3 and finally /a. These
    // hops are temporary (302), unlike the permanent 301 that redirect uses by default.
    server.Get(R"(/chain/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        const int step = std::stoi(request.matches[1].str());
        redirect(response, step < 3 ? "/chain/" + std::to_string(step + 1) : "/a", 302);
    });
    // The two addresses point at each other, so a client needs a limit on redirects or a record of
    // visited addresses to stop.
    server.Get("/loop-a", [](const httplib::Request&, httplib::Response& response) { redirect(response, "/loop-b"); });
    server.Get("/loop-b", [](const httplib::Request&, httplib::Response& response) { redirect(response, "/loop-a"); });
    // The site's pages link here through the partner's host name, which makes the links external
    // although the same server answers. Any name gets a page, so new products have a review
    // without further work.
    server.Get(R"(/(partners|reviews)/(.+))", [](const httplib::Request& request, httplib::Response& response) {
        // The partner host is a slow review site, so the closing check of external links takes
        // long enough to watch; one partner page has moved away for good.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // Tests the last part alone, so /reviews/weather would be gone too; a product whose slug
        // is "weather" would lose its review page.
        if (request.matches[2].str() == "weather") {
            html(response, page("Gone", "", "<h1>Gone</h1>"), 410);
            return;
        }
        html(response, page("Partner", "", "<h1>" + request.matches[2].str() + "</h1>"));
    });
}

} // namespace tour_sites
