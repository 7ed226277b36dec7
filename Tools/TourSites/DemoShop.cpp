/*
 * Builds the site of a made-up outdoor shop in memory and answers requests for it, in a form that
 * changes with a numbered stage. A request enters at answer(), which drops the query and gives the
 * path and the current stage to page(); page() picks a builder, and the HTML builders wrap their
 * body with layout(). products() and articles() derive the catalogue and the journal afresh from
 * the constant tables on each call, so one stage gives the same pages every time and links agree
 * with the addresses page() accepts. setStage() changes the one piece of state that alters the
 * answers. other() stands in for the outside hosts the pages link to and does not look at the
 * stage.
 */
#include "DemoShop.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "DemoShopImages.h"

namespace {

// The views point at string literals, so copies of a row stay valid for the whole run. Name and
// blurb go into page bodies unescaped, so they must not contain characters that HTML treats as
// markup.
struct Category {
    // Address segment under /shop/ and the key by which products and topics refer to their
    // category.
    std::string_view slug;
    std::string_view name;
    // Singular form that follows the range name in a product name, as in "Kestrel" + "Tent". It
    // feeds the product slug too, so changing it moves every product page of the category.
    std::string_view noun;
    // Whole pounds; products() adds between 0 and 89 to it before the stage adjustment.
    int basePrice;
    std::string_view blurb;
};

// Row order is the order on the home and shop pages and in pages(). The size is written out: a row
// too many fails to compile, while a row too few would leave an empty category at the end.
constexpr std::array<Category, 8> categories{{
    {"tents", "Tents", "Tent", 189, "Backpacking and basecamp tents, pitched and tested on the fells before they reach the shop."},
    {"stoves", "Stoves", "Stove", 45, "Gas, meths and multi-fuel stoves for a brew at the top or a proper meal at camp."},
    {"jackets", "Jackets", "Jacket", 139, "Waterproof shells, insulated jackets and windproofs for four seasons in the hills."},
    {"boots", "Boots", "Boot", 119, "Walking boots and approach shoes, fitted in store by people who wear them."},
    {"packs", "Rucksacks", "Pack", 79, "Daypacks and expedition rucksacks from 15 to 80 litres."},
    {"sleeping-bags", "Sleeping bags", "Sleeping Bag", 99, "Down and synthetic sleeping bags rated for British summers and Alpine winters."},
    {"lighting", "Head torches", "Head Torch", 25, "Head torches and lanterns with honest battery figures."},
    {"navigation", "Navigation", "Compass", 19, "Compasses, map cases and GPS units for finding the path when the cloud comes down."},
}};

// Fell and valley names give the products their names, as the shop's own ranges do; the first
// four (the tour's named pages among them) are in every category at every stage.
constexpr std::array<std::string_view, 22> ranges{
    "Kestrel", "Haverby", "Lowther", "Ridgeline", "Corrie",   "Scarth",    "Blencathra", "Skiddaw",
    "Wasdale", "Ennerdale", "Borrowdale", "Langdale", "Buttermere", "Derwent", "Glaramara", "Pavey",
    "Catbells", "Haystacks", "Grisedale", "Kentmere", "Mardale", "Swindale"};

// Lowercases ASCII letters, keeps digits and turns each run of other bytes into one hyphen, with
// none at either end. "Down or synthetic: filling explained" becomes
// "down-or-synthetic-filling-explained", the colon and the space sharing a hyphen, and
// "beginner's" becomes "beginner-s". Text without a letter or digit gives an empty slug.
std::string slugOf(std::string_view text)
{
    std::string slug;
    for (const char c : text) {
        // Plain range tests keep the result independent of the locale; bytes of a multi-byte UTF-8
        // character fall through to the hyphen branch.
        if (c >= 'A' && c <= 'Z') slug += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) slug += c;
        else if (!slug.empty() && slug.back() != '-') slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

// Makes text fit for element content and double-quoted attributes. The apostrophe passes
// unchanged, so the result must not go inside a single-quoted attribute. Apply it once: a second
// pass would turn "&amp;" into "&amp;amp;".
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Prices are whole pounds, so the pence are fixed text: 189 gives "£189.00".
std::string money(int pounds)
{
    return "£" + std::to_string(pounds) + ".00";
}

// A stable spread of small numbers from a name, so each product keeps its own character.
unsigned spread(std::string_view text)
{
    // The FNV-1a hash: each byte is mixed in by exclusive or and then multiplied. The arithmetic
    // is unsigned, so overflow wraps instead of being undefined, and the cast to unsigned char
    // stops bytes above 127 from being sign-extended. Unlike std::hash, the result does not depend
    // on the standard library, so prices and flags stay the same across builds.
    unsigned value = 2166136261u;
    for (const char c : text)
        value = (value ^ static_cast<unsigned char>(c)) * 16777619u;
    return value;
}

// The category must equal a slug in the categories table, because article() uses it to pick the
// recommended products; an unknown one would give an empty list.
struct Topic {
    std::string_view title;
    std::string_view category;
};

// Order matters: articles() publishes a prefix of this table, so a topic further down appears at a
// later stage, and the first six are the ones on the home page. Addresses come from the titles,
// and article() compares against three slugs written out by hand, so rewording those titles would
// silently drop their special content.
constexpr std::array<Topic, 40> topics{{
    {"How to choose a tent for wild camping", "tents"},
    {"Packing light on a budget", "packs"},
    {"Five winter walks from Patterdale", "boots"},
    {"Looking after a waterproof jacket", "jackets"},
    {"What tog rating means for a sleeping bag", "sleeping-bags"},
    {"Cooking on a gas stove in the wind", "stoves"},
    {"Night navigation for beginners", "navigation"},
    {"Breaking in new walking boots", "boots"},
    {"A first night out on the fells", "tents"},
    {"Choosing a head torch for winter", "lighting"},
    {"Down or synthetic: filling explained", "sleeping-bags"},
    {"The ten essentials for a day on the hill", "packs"},
    {"Re-proofing a tent flysheet", "tents"},
    {"Walking the Coast to Coast in a fortnight", "boots"},
    {"Layering for cold, wet days", "jackets"},
    {"Reading contour lines", "navigation"},
    {"Meths or gas on a long walk", "stoves"},
    {"Fitting a rucksack properly", "packs"},
    {"Camping etiquette near water", "tents"},
    {"Repairing a torn jacket in the field", "jackets"},
    {"Which batteries last longest in the cold", "lighting"},
    {"Our favourite Wainwrights for a short day", "boots"},
    {"Storing a down sleeping bag", "sleeping-bags"},
    {"Walking with a dog in lambing season", "boots"},
    {"Planning a bothy trip", "packs"},
    {"Taking bearings in poor visibility", "navigation"},
    {"Keeping a stove going above the snow line", "stoves"},
    {"A beginner's guide to scrambling", "boots"},
    {"Pitching a tent in strong wind", "tents"},
    {"Waterproof ratings without the jargon", "jackets"},
    {"Lighting a camp without ruining night vision", "lighting"},
    {"Packing a rucksack for a multi-day walk", "packs"},
    {"Sleeping warm on a cold night", "sleeping-bags"},
    {"Using a map and compass together", "navigation"},
    {"Choosing boots for wide feet", "boots"},
    {"Winter camping: what changes", "tents"},
    {"How we test jackets before we stock them", "jackets"},
    {"Leave no trace on popular fells", "packs"},
    {"A weekend on the Cumbria Way", "boots"},
    {"Fuel canisters and how to recycle them", "stoves"},
}};

// Each entry is both the last part of a /stores/ address and, through title(), the name shown on
// the page.
constexpr std::array<std::string_view, 8> storeTowns{"kirkby", "keswick", "ambleside", "kendal",
                                                     "penrith", "settle", "hawes", "windermere"};
// Adding a topic here is enough to list, link and serve its page; helpPage() gives it the general
// text unless it has a branch of its own.
constexpr std::array<std::string_view, 7> helpTopics{"returns", "delivery", "repairs", "warranty",
                                                     "sizing", "gift-cards", "contact"};

// Turns a slug into display text: "gift-cards" becomes "Gift cards". Only the first letter is
// raised, so a town of two words would keep its second word in lower case. An empty slug stays
// empty.
std::string title(std::string_view slug)
{
    std::string text(slug);
    for (auto& c : text)
        if (c == '-') c = ' ';
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Has no trailing slash, because the paths appended to it begin with one. Used where an absolute
// address is needed: canonical links, social tags, the sitemap and robots.txt.
const std::string origin = "https://" + std::string(DemoShop::host);

} // namespace

// One catalogue entry as it stands at a given stage. It owns its strings, so it can outlive the
// list it came from.
struct DemoShop::Product {
    std::string category;
    std::string name;
    // Derived from the name with slugOf(); it forms the address and also seeds the price, the
    // flags, the photo and the weight.
    std::string slug;
    int price = 0;
    // Adds the "Care and repair" section to the product page.
    bool repairable = false;
    // Adds the partnership notice together with its link to an outside host.
    bool partner = false;
    // When false, the product image loses its width and height as well as its alt text.
    bool altText = true;
};

// The title is kept unescaped; article() and the lists escape it where they put it into HTML.
struct DemoShop::Article {
    std::string title;
    std::string slug;
    std::string category;
};

// Both images are produced once here and then copied into each answer that needs them.
DemoShop::DemoShop() : favicon_(DemoShopImages::favicon()), photo_(DemoShopImages::photo()) {}

// A stage outside 0 to lastStage is refused and the current one stays in force. Since the pages
// are built on request, the next answer already shows the new stage and nothing has to be cleared.
bool DemoShop::setStage(int stage)
{
    if (stage < 0 || stage > lastStage) return false;
    stage_ = stage;
    return true;
}

// Walks the range names for each category until its quota is met: 17 products at stage 0, 20 at
// stage 3. The list is grouped by category, in table order, and the same stage gives the same
// list.
std::vector<DemoShop::Product> DemoShop::products(int stage) const
{
    std::vector<Product> list;
    // The catalogue grows by one product a category each month.
    const int perCategory = 17 + stage;
    for (const auto& category : categories) {
        // Counts products added, not names visited, so the skipped tent does not cost a place. At
        // stage 2 the quota is 19: tents leave out Ridgeline and run on to Kentmere, while the
        // other categories stop at Grisedale.
        int taken = 0;
        for (const auto range : ranges) {
            if (taken == perCategory) break;
            // The Ridgeline tent is discontinued from the third month on; the journal still links to it.
            if (category.slug == "tents" && range == "Ridgeline" && stage >= 2) continue;
            Product product;
            product.category = std::string(category.slug);
            product.name = std::string(range) + " " + std::string(category.noun);
            product.slug = slugOf(product.name);
            // Depends on the slug alone, so whatever changes in a product between stages comes
            // from the stage terms below. A tent with mix % 90 equal to 50 costs 189 + 50 = 239 at
            // stage 0, 241 at stage 1, 243 at stage 2 and 235 at stage 3, where the 10 off
            // outweighs the 6 added.
            const unsigned mix = spread(product.slug);
            // Prices move a little from month to month, as sales come and go.
            product.price = category.basePrice + static_cast<int>(mix % 90) - (stage == 3 ? 10 : 0) + stage * 2;
            product.repairable = mix % 3 != 0;
            // A few product pages lost their partner notice when the template changed in month two.
            product.partner = mix % 5 != 0 || stage < 1;
            // Even stages drop the alt text where the remainder is 1 and odd stages where it is 2,
            // so each step to the next stage repairs one group of images and breaks another.
            product.altText = mix % 7 != (stage % 2 == 0 ? 1u : 2u);
            list.push_back(std::move(product));
            ++taken;
        }
    }
    return list;
}

// Returns the first topics of the table, so an article once published stays at later stages and
// keeps its position.
std::vector<DemoShop::Article> DemoShop::articles(int stage) const
{
    std::vector<Article> list;
    // Gives 28 articles at stage 0, 31 at stage 1 and 37 at stage 3; the minimum stops the loop
    // from running past the 40 topics.
    const std::size_t count = std::min<std::size_t>(topics.size(), 28 + 3 * static_cast<std::size_t>(stage));
    for (std::size_t i = 0; i < count; ++i)
        list.push_back({std::string(topics[i].title), slugOf(topics[i].title), std::string(topics[i].category)});
    return list;
}

// Shared frame of the HTML pages. The page title and description are escaped here, so callers pass
// them raw; body and head go in as they are, so callers must escape what they put there.
std::string DemoShop::layout(std::string_view pageTitle, std::string_view description, std::string_view body,
                             std::string_view head) const
{
    std::string html = "<!doctype html>\n<html lang=\"en-GB\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                       escaped(pageTitle) + "</title>\n";
    // An empty description leaves the tag out altogether instead of writing an empty one; the gift
    // finder, the help topics and the 404 page rely on this.
    if (!description.empty()) html += "<meta name=\"description\" content=\"" + escaped(description) + "\">\n";
    html += "<link rel=\"icon\" href=\"/favicon.png\" type=\"image/png\">\n<link rel=\"stylesheet\" href=\"/assets/shop.css\">\n";
    // Extra tags must land before the head is closed on the next line.
    html += std::string(head);
    html += "</head>\n<body>\n<header class=\"site\"><a class=\"logo\" href=\"/\">Highmoor Outfitters</a>\n<nav>"
            "<a href=\"/shop/\">Shop</a> <a href=\"/journal/\">Journal</a> <a href=\"/stores/\">Stores</a> "
            "<a href=\"/help/\">Help</a> <a href=\"/gift-finder\">Gift finder</a></nav></header>\n<main>\n";
    html += std::string(body);
    html += "</main>\n<footer><p>Highmoor Outfitters, Market Square, Kirkby Stephen. Outdoor kit since 1979.</p>"
            "<p><a href=\"/about-us\">About us</a> · <a href=\"/help/delivery\">Delivery</a> · "
            "<a href=\"/help/returns\">Returns</a> · <a href=\"https://fellphotos.example/highmoor\">Our photos</a> · "
            "<a href=\"https://fellsafety.example/advice\">Mountain safety advice</a></p></footer>\n"
            "</body>\n</html>\n";
    return html;
}

std::string DemoShop::home(int stage) const
{
    std::string body = "<h1>Kit for the fells, from people who walk them</h1>\n"
                       "<p>Family-run since 1979, with eight shops across Cumbria and the Dales.</p>\n"
                       "<img src=\"/images/hero.jpg\" alt=\"Walkers on a ridge above Haweswater\" width=\"1200\" height=\"800\">\n"
                       "<h2>Shop by category</h2>\n<ul>\n";
    for (const auto& category : categories)
        body += "<li><a href=\"/shop/" + std::string(category.slug) + "/\">" + std::string(category.name) + "</a></li>\n";
    body += "</ul>\n<h2>From the journal</h2>\n<ul>\n";
    // Kept in a variable because the loop reads it by index and by size; calling articles() there
    // would rebuild the list on each pass.
    const auto list = articles(stage);
    for (std::size_t i = 0; i < 6 && i < list.size(); ++i)
        body += "<li><a href=\"/journal/" + list[i].slug + "\">" + escaped(list[i].title) + "</a></li>\n";
    body += "</ul>\n";
    // The same threshold guards the page itself in page() and its entry in pages(). The three must
    // move together, or the home page would link to an address that answers 404.
    if (stage >= 3) body += "<p class=\"offer\"><a href=\"/offers/winter\">Winter offers: up to 30% off insulation</a></p>\n";
    return layout("Highmoor Outfitters | Outdoor clothing and camping kit",
                  "Walking boots, tents, waterproofs and camping kit from Highmoor Outfitters, with eight shops "
                  "across Cumbria and the Yorkshire Dales.",
                  body);
}

std::string DemoShop::shop() const
{
    std::string body = "<h1>Shop</h1>\n<p>Everything we stock, tested on the fells before it reaches the shelf.</p>\n<ul>\n";
    for (const auto& category : categories)
        body += "<li><a href=\"/shop/" + std::string(category.slug) + "/\">" + std::string(category.name) + "</a> — " +
                std::string(category.blurb) + "</li>\n";
    body += "</ul>\n";
    return layout("Shop all outdoor kit | Highmoor Outfitters", "Browse tents, stoves, jackets, boots and more.", body);
}

// The slug must be one from the categories table, since the search result is used without a check;
// page() passes the slug of the row it matched.
std::string DemoShop::category(std::string_view slug, int stage) const
{
    const auto found = std::find_if(categories.begin(), categories.end(), [&](const Category& c) { return c.slug == slug; });
    std::string body = "<h1>" + std::string(found->name) + "</h1>\n<p>" + std::string(found->blurb) + "</p>\n<ul class=\"grid\">\n";
    // Goes through the whole catalogue and keeps the one category, so links and prices match the
    // product pages of the same stage.
    for (const auto& product : products(stage)) {
        if (product.category != slug) continue;
        body += "<li><a href=\"/shop/" + product.category + "/" + product.slug + "\">" + product.name +
                "</a> <span class=\"price\">" + money(product.price) + "</span></li>\n";
    }
    body += "</ul>\n";
    // Category pages share one description until the fourth month, when each gets its own.
    const std::string description = stage >= 3 ? std::string(found->blurb) : "Shop outdoor kit at Highmoor Outfitters.";
    return layout(std::string(found->name) + " | Highmoor Outfitters", description, body);
}

// Expects an item made by products() for the same stage. Its category was copied from the table,
// so the lookup below finds its row, and the name is made of table words that need no escaping.
std::string DemoShop::product(const Product& item, int stage) const
{
    const auto& category = *std::find_if(categories.begin(), categories.end(),
                                         [&](const Category& c) { return c.slug == item.category; });
    std::string body = "<nav class=\"crumbs\"><a href=\"/shop/\">Shop</a> › <a href=\"/shop/" + item.category + "/\">" +
                       std::string(category.name) + "</a></nav>\n<h1>" + item.name + "</h1>\n";
    body += "<p class=\"price\">" + money(item.price) + "</p>\n";
    // Product photos are shot per range, three to a category.
    const std::string photo = "/images/" + item.category + "-" + std::to_string(spread(item.slug) % 3 + 1) + ".jpg";
    body += item.altText ? "<img src=\"" + photo + "\" alt=\"The " + item.name + "\" width=\"800\" height=\"600\">\n"
                         : "<img src=\"" + photo + "\">\n";
    body += "<h2>Overview</h2>\n<p>The " + item.name + " is one of our " + std::string(category.name) +
            " range, chosen by our shop staff after a season of use on the Lakeland fells.</p>\n";
    // The remainder lies between 0 and 1699, so weights run from 300 to 1999 g. It comes from the
    // slug alone and stays fixed across stages.
    body += "<h2>Technical details</h2>\n<table><tr><th>Weight</th><td>" + std::to_string(300 + spread(item.slug) % 1700) +
            " g</td></tr><tr><th>Warranty</th><td>2 years</td></tr></table>\n";
    if (item.repairable)
        body += "<h2>Care and repair</h2>\n<p>Bring it back to any of our shops and our workshop will repair it at cost, "
                "for as long as you own it.</p>\n";
    if (item.partner)
        body += "<p class=\"notice\">Sold in partnership with Fellside Trust: 1% of every sale funds footpath repair. "
                "<a href=\"https://fellside-trust.example/partners\">About our partner</a></p>\n";
    body += "<h2>You may also like</h2>\n<ul>\n";
    // Takes the first three others in catalogue order. The Kestrel tent shows Haverby, Lowther and
    // Ridgeline at stages 0 and 1, and Corrie in place of Ridgeline from stage 2, so this page
    // changes although its own product did not.
    int shown = 0;
    for (const auto& other : products(stage)) {
        if (other.category != item.category || other.slug == item.slug) continue;
        body += "<li><a href=\"/shop/" + other.category + "/" + other.slug + "\">" + other.name + "</a></li>\n";
        if (++shown == 3) break;
    }
    body += "</ul>\n";
    // Repeats the address under which page() serves the product, without any query the request
    // carried.
    const std::string head = "<link rel=\"canonical\" href=\"" + origin + "/shop/" + item.category + "/" + item.slug + "\">\n";
    return layout(item.name + " | " + std::string(category.name) + " | Highmoor Outfitters",
                  "Buy the " + item.name + " from Highmoor Outfitters: free delivery over £50 and repairs for life.", body,
                  head);
}

std::string DemoShop::journal(int stage) const
{
    std::string body = "<h1>The Highmoor journal</h1>\n<p>Advice, routes and kit care from our shop staff.</p>\n<ul>\n";
    for (const auto& item : articles(stage))
        body += "<li><a href=\"/journal/" + item.slug + "\">" + escaped(item.title) + "</a></li>\n";
    body += "</ul>\n";
    return layout("Journal | Highmoor Outfitters", "Walking routes, camping advice and kit care.", body);
}

// Builds one journal page; the stage decides which products are recommended and whether one
// article has its description. The title is escaped for the heading here but given raw to
// layout(), which escapes it itself.
std::string DemoShop::article(const Article& item, int stage) const
{
    std::string body = "<article>\n<h1>" + escaped(item.title) + "</h1>\n<p class=\"byline\">By the Kirkby shop team</p>\n";
    body += "<img src=\"/images/journal-" + item.category + ".jpg\" alt=\"\" width=\"1200\" height=\"800\">\n";
    body += "<h2>Before you go</h2>\n<p>Check the mountain weather forecast, tell someone your route and pack for the "
            "weather an hour from now, not the weather at the car park.</p>\n";
    body += "<h2>What we recommend</h2>\n<ul>\n";
    // Stops after three products of the article's category. They are the Kestrel, Haverby and
    // Lowther ones, which come first in the ranges and are in the catalogue at every stage.
    int shown = 0;
    for (const auto& product : products(stage)) {
        if (product.category != item.category) continue;
        body += "<li><a href=\"/shop/" + product.category + "/" + product.slug + "\">" + product.name + "</a></li>\n";
        if (++shown == 3) break;
    }
    body += "</ul>\n";
    // The address is written out instead of looked up in products(), so the link stays when the
    // tent leaves the catalogue: it works at stages 0 and 1 and answers 404 from stage 2.
    if (item.category == "tents")
        // Written before the tent was discontinued, and never updated.
        body += "<p>Our own favourite for years was the <a href=\"/shop/tents/ridgeline-tent\">Ridgeline tent</a>.</p>\n";
    // "reproofing-guide" is not among the help topics, so this link answers 404 at every stage.
    if (item.slug == "looking-after-a-waterproof-jacket")
        body += "<p>Our old guide to <a href=\"/help/reproofing-guide\">reproofing</a> has more detail.</p>\n";
    body += "<p>Read more on <a href=\"https://fellsafety.example/advice/" + item.category + "\">staying safe on the hill</a>.</p>\n";
    body += "</article>\n";
    std::string head;
    // One article carries social sharing tags; for the others head stays empty and layout() adds
    // nothing.
    if (item.slug == "how-to-choose-a-tent-for-wild-camping") {
        head = "<meta property=\"og:type\" content=\"article\">\n"
               "<meta property=\"og:title\" content=\"How to choose a tent for wild camping\">\n"
               "<meta property=\"og:description\" content=\"Weight, pitch, porch space and wind: what matters when you "
               "camp high and leave no trace.\">\n"
               "<meta property=\"og:image\" content=\"" + origin + "/images/journal-" + item.category + ".jpg\">\n"
               "<meta property=\"og:url\" content=\"" + origin + "/journal/" + item.slug + "\">\n"
               "<meta name=\"twitter:card\" content=\"summary_large_image\">\n";
    }
    // One article lost its description in a template change in month four.
    const std::string description =
        stage == 3 && item.slug == "packing-light-on-a-budget" ? "" : "Highmoor journal: " + item.title + ".";
    return layout(item.title + " | Highmoor journal", description, body, head);
}

std::string DemoShop::stores() const
{
    std::string body = "<h1>Our shops</h1>\n<ul>\n";
    for (const auto town : storeTowns)
        body += "<li><a href=\"/stores/" + std::string(town) + "\">" + title(town) + "</a></li>\n";
    body += "</ul>\n";
    return layout("Find a shop | Highmoor Outfitters", "Eight shops across Cumbria and the Yorkshire Dales.", body);
}

// Expects a slug from storeTowns; page() checks that before calling, so the text goes into the
// HTML unescaped.
std::string DemoShop::store(std::string_view slug) const
{
    const std::string town = title(slug);
    std::string body = "<h1>Highmoor " + town + "</h1>\n<p>Open Monday to Saturday, 9am to 5.30pm, and Sundays in "
                       "summer. Boot fitting by appointment.</p>\n<p><a href=\"https://maps.example/place/highmoor-" +
                       std::string(slug) + "\">Directions</a></p>\n";
    return layout("Highmoor " + town + " | Outdoor shop in " + town, "Visit Highmoor Outfitters in " + town + ".", body);
}

std::string DemoShop::help() const
{
    std::string body = "<h1>Help</h1>\n<ul>\n";
    for (const auto topic : helpTopics)
        body += "<li><a href=\"/help/" + std::string(topic) + "\">" + title(topic) + "</a></li>\n";
    body += "</ul>\n";
    return layout("Help and advice | Highmoor Outfitters", "Delivery, returns, repairs and sizing.", body);
}

// Repairs and returns have text of their own and the remaining topics share one paragraph. The
// empty description means these pages carry no description tag.
std::string DemoShop::helpPage(std::string_view slug) const
{
    std::string body = "<h1>" + title(slug) + "</h1>\n";
    if (slug == "repairs")
        body += "<h2>Our workshop</h2>\n<p>We repair zips, seams and poles for anything bought from us, and most "
                "things that weren't.</p>\n";
    else if (slug == "returns")
        body += "<h2>Returning an order</h2>\n<p>Unused kit can come back within 60 days, by post or to any shop.</p>\n";
    else
        body += "<p>Our shop staff answer questions by phone and e-mail seven days a week.</p>\n";
    return layout(title(slug) + " | Help | Highmoor Outfitters", "", body);
}

// The product links exist only inside the script, and they use the first three range names, so
// they resolve at every stage. The script also replaces the document title, so a browser ends up
// with a different title from the one in the served HTML.
std::string DemoShop::giftFinder() const
{
    // The finder's content is built in the browser; a crawler that does not run scripts sees an
    // empty shell.
    const std::string body =
        "<h1>Gift finder</h1>\n<div id=\"finder\"><p class=\"loading\">Loading the gift finder…</p></div>\n"
        "<script>\n"
        "const gifts = [\n"
        "  ['For the wild camper', '/shop/tents/kestrel-tent', 'Kestrel Tent'],\n"
        "  ['For the early riser', '/shop/stoves/haverby-stove', 'Haverby Stove'],\n"
        "  ['For wet weekends', '/shop/jackets/lowther-jacket', 'Lowther Jacket'],\n"
        "  ['For the navigator', '/shop/navigation/kestrel-compass', 'Kestrel Compass'],\n"
        "  ['Stocking fillers', '/help/gift-cards', 'Gift cards']\n"
        "];\n"
        "const finder = document.getElementById('finder');\n"
        "finder.innerHTML = '<h2>Gifts for every walker</h2>' + gifts.map(g =>\n"
        "  '<section><h3>' + g[0] + '</h3><p><a href=\"' + g[1] + '\">' + g[2] + '</a></p></section>').join('');\n"
        "document.title = 'Gift finder: ideas for walkers and campers | Highmoor Outfitters';\n"
        "</script>\n";
    return layout("Gift finder | Highmoor Outfitters", "", body);
}

// Lists the addresses that answer with a page of their own at the current stage; redirects,
// images, the stylesheet, robots.txt and the sitemap are left out. Stage 0 gives 7 + 8 + 136 + 28
// + 8 + 7 = 194 entries, and stage 3 gives 228 with the offers page. An address added to page()
// has to be added here too if it is to be listed.
std::vector<std::string> DemoShop::pages() const
{
    const int now = stage();
    std::vector<std::string> list{"/", "/shop/", "/journal/", "/stores/", "/help/", "/about-us", "/gift-finder"};
    for (const auto& category : categories)
        list.push_back("/shop/" + std::string(category.slug) + "/");
    for (const auto& product : products(now))
        list.push_back("/shop/" + product.category + "/" + product.slug);
    for (const auto& item : articles(now))
        list.push_back("/journal/" + item.slug);
    for (const auto town : storeTowns)
        list.push_back("/stores/" + std::string(town));
    for (const auto topic : helpTopics)
        list.push_back("/help/" + std::string(topic));
    if (now >= 3) list.push_back("/offers/winter");
    return list;
}

// pages() works from the current stage while the articles and dates below use the argument, so the
// two must be equal; answer() ensures this by passing stage() down.
std::string DemoShop::sitemap(int stage) const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
    std::vector<std::string> listed = pages();
    // The sitemap is regenerated monthly and lags the catalogue: it still lists the discontinued
    // tent and an old sale page, and misses the newest journal articles.
    listed.push_back("/shop/tents/ridgeline-tent");
    // page() answers this address with a redirect to /shop/, so the sitemap holds an entry that is
    // not itself a page.
    listed.push_back("/sale");
    const auto fresh = articles(stage);
    // Removes the last three articles, which at stage 0 are the ones at indexes 25 to 27. The size
    // test comes first because the subtraction is unsigned and would wrap round for a shorter
    // list.
    for (std::size_t i = fresh.size() > 3 ? fresh.size() - 3 : 0; i < fresh.size(); ++i)
        listed.erase(std::remove(listed.begin(), listed.end(), "/journal/" + fresh[i].slug), listed.end());
    // The month is 7 plus the stage, with a zero in front while it has one digit: "07" at stage 0,
    // "09" at stage 2, "10" at stage 3.
    for (const auto& path : listed)
        xml += "  <url><loc>" + origin + path + "</loc><lastmod>2026-" + (stage < 3 ? "0" : "") +
               std::to_string(7 + stage) + "-01</lastmod></url>\n";
    xml += "</urlset>\n";
    return xml;
}

// A crawler follows the group that names it and not the general one. GPTBot and CCBot are
// therefore barred from the whole site, while Google-Extended is barred from the journal and not
// from the basket or account paths.
std::string DemoShop::robots() const
{
    return "User-agent: *\nDisallow: /basket\nDisallow: /account/\n\n"
           "User-agent: GPTBot\nDisallow: /\n\nUser-agent: CCBot\nDisallow: /\n\n"
           "User-agent: Google-Extended\nDisallow: /journal/\n\n"
           "Sitemap: " + origin + "/sitemap.xml\n";
}

// Maps a path without its query to an answer, or to nothing if the site has no such address.
// Matching is exact, including case and the trailing slash. The section fronts are tested before
// the prefix branches, which would otherwise see "/stores/" as an empty town and find nothing.
std::optional<DemoShop::Answer> DemoShop::page(const std::string& path, int stage) const
{
    // Sets just the body, so status, content type and headers keep the defaults of Answer.
    const auto html = [](std::string body) {
        Answer answer;
        answer.body = std::move(body);
        return answer;
    };
    // The location goes into both the header and the fallback link unescaped; the callers below
    // pass fixed paths.
    const auto moved = [](int status, const std::string& location) {
        Answer answer;
        answer.status = status;
        answer.headers["Location"] = location;
        answer.body = "<!doctype html><title>Moved</title><a href=\"" + location + "\">Moved</a>";
        return answer;
    };
    if (path == "/") return html(home(stage));
    if (path == "/shop/") return html(shop());
    if (path == "/journal/") return html(journal(stage));
    if (path == "/stores/") return html(stores());
    if (path == "/help/") return html(help());
    if (path == "/gift-finder") return html(giftFinder());
    if (path == "/about-us")
        return html(layout("About us | Highmoor Outfitters", "A family outdoor shop since 1979.",
                           "<h1>About us</h1>\n<p>Highmoor started as one room above a saddler's in Kirkby Stephen. "
                           "We still test everything we sell on the fells around it.</p>\n"));
    // Before stage 3 this falls through to the end and the address counts as unknown.
    if (path == "/offers/winter" && stage >= 3)
        return html(layout("Winter offers | Highmoor Outfitters", "Up to 30% off insulation this winter.",
                           "<h1>Winter offers</h1>\n<p>Up to 30% off insulated jackets and sleeping bags.</p>\n"));
    if (path == "/robots.txt") {
        Answer answer;
        answer.contentType = "text/plain; charset=utf-8";
        answer.body = robots();
        return answer;
    }
    if (path == "/sitemap.xml") {
        Answer answer;
        answer.contentType = "application/xml";
        answer.body = sitemap(stage);
        return answer;
    }
    // Every address under /images/ answers with the same photo, whatever its name, so pages may
    // refer to images freely and no image link breaks.
    if (path == "/favicon.png" || path.starts_with("/images/")) {
        Answer answer;
        answer.contentType = path == "/favicon.png" ? "image/png" : "image/jpeg";
        answer.body = path == "/favicon.png" ? favicon_ : photo_;
        answer.headers["Cache-Control"] = "max-age=86400";
        return answer;
    }
    if (path == "/assets/shop.css") {
        Answer answer;
        answer.contentType = "text/css";
        answer.body = "body{font-family:Georgia,serif;margin:0 auto;max-width:72rem;color:#222}"
                      ".price{font-weight:bold;color:#b5451b}.notice{background:#f3efe6;padding:.5rem}";
        return answer;
    }
    // Old addresses from earlier versions of the site, and what they answer now: most are
    // moved for good, one only for now, one by two hops, one to a page that is gone.
    if (path == "/tents") return moved(301, "/shop/tents/");
    if (path == "/boots") return moved(302, "/shop/boots/");
    if (path == "/blog") return moved(301, "/journal/");
    // Points at the form without the trailing slash, which the next line redirects again: this is
    // the address that takes two hops.
    if (path == "/store-finder") return moved(301, "/stores");
    if (path == "/stores") return moved(301, "/stores/");
    if (path == "/sale") return moved(301, "/shop/");
    // The target exists from stage 3 on; at earlier stages the redirect leads to a 404.
    if (path == "/winter-sale") return moved(301, "/offers/winter");
    if (path == "/about") return moved(301, "/about-us");
    if (path.starts_with("/stores/")) {
        // 8 is the length of "/stores/", as 6 is that of "/help/" below. The rest must equal a
        // town exactly, so "kirkby/" or a longer path is not found.
        const std::string slug = path.substr(8);
        if (std::find(storeTowns.begin(), storeTowns.end(), slug) != storeTowns.end()) return html(store(slug));
        return std::nullopt;
    }
    if (path.starts_with("/help/")) {
        const std::string slug = path.substr(6);
        if (std::find(helpTopics.begin(), helpTopics.end(), slug) != helpTopics.end()) return html(helpPage(slug));
        return std::nullopt;
    }
    // Searches the articles of this stage only, so a topic not yet published answers 404 until its
    // stage comes.
    if (path.starts_with("/journal/")) {
        for (const auto& item : articles(stage))
            if (path == "/journal/" + item.slug) return html(article(item, stage));
        return std::nullopt;
    }
    // Category fronts are tried first, then products. An unmatched path leaves the block and
    // reaches the final return, which is how the Ridgeline tent disappears from stage 2.
    if (path.starts_with("/shop/")) {
        for (const auto& category : categories)
            if (path == "/shop/" + std::string(category.slug) + "/") return html(this->category(category.slug, stage));
        for (const auto& item : products(stage))
            if (path == "/shop/" + item.category + "/" + item.slug) return html(product(item, stage));
    }
    return std::nullopt;
}

// Always gives an answer: what page() finds, or a 404 in the site's own layout.
DemoShop::Answer DemoShop::answer(std::string_view target) const
{
    // Without a question mark find() returns npos and substr() keeps the whole target.
    // "/shop/?sort=price" and "/shop/" thus get the same page.
    std::string path(target.substr(0, target.find('?')));
    if (auto found = page(path, stage())) return *found;
    Answer missing;
    missing.status = 404;
    missing.body = layout("Page not found | Highmoor Outfitters", "",
                          "<h1>We can't find that page</h1>\n<p>It may have moved. Try the <a href=\"/shop/\">shop</a> "
                          "or the <a href=\"/journal/\">journal</a>.</p>\n");
    return missing;
}

// Answers for hosts other than the shop. A host without a rule of its own gets a small page that
// shows its name.
DemoShop::Answer DemoShop::other(std::string_view otherHost, std::string_view target) const
{
    Answer answer;
    // The safety charity reorganised its advice pages; the old category links no longer answer.
    if (otherHost == "fellsafety.example" && target.starts_with("/advice/")) {
        answer.status = 404;
        answer.body = "<!doctype html><title>Not found</title><h1>Not found</h1>";
        return answer;
    }
    // "/place/highmoor-kirkby" is sent to "/v2/place/highmoor-kirkby". A target that already
    // starts with "/v2" gets status 200 instead, which ends the chain after one hop.
    if (otherHost == "maps.example") {
        answer.status = 301;
        answer.headers["Location"] = "https://maps.example/v2" + std::string(target);
        if (target.starts_with("/v2")) answer.status = 200;
    }
    // The host name comes from the caller, so it is escaped before it is shown.
    answer.body = "<!doctype html><html lang=\"en\"><head><title>" + escaped(otherHost) + "</title></head><body><h1>" +
                  escaped(otherHost) + "</h1></body></html>";
    return answer;
}
