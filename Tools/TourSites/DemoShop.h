#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The demo outdoor shop the demo-site tour crawls five times: a catalogue, a journal, shops and
// help pages, with the faults a real shop of that size carries (a discontinued product still
// linked, AI crawlers refused, a partner notice missing on some products, images without
// alternative text, a page built by script). Five content stages make the five monthly crawls
// differ: the catalogue and the journal grow, prices move, one tent is discontinued and a few
// faults come and go. Every answer is a function of the stage and the request, so two runs of
// the tour see the same shop.
class DemoShop {
public:
    static constexpr std::string_view host = "highmoor-outfitters.example";
    static constexpr int lastStage = 4;

    struct Answer {
        int status = 200;
        std::string contentType = "text/html; charset=utf-8";
        std::string body;
        std::map<std::string, std::string> headers;
    };

    DemoShop();

    // Stages 0 to 4; false (and no change) for any other number.
    bool setStage(int stage);
    int stage() const { return stage_.load(); }

    // The answer for a GET of `target` (path and query) on the shop's own host; a 404 page for
    // anything the shop lacks.
    Answer answer(std::string_view target) const;
    // The answer of another host the shop links to, reached as /__host/<host>/<path>.
    Answer other(std::string_view otherHost, std::string_view target) const;

    // Every page address the shop links to at this stage (paths), for its sitemap and tests.
    std::vector<std::string> pages() const;

private:
    struct Product;
    struct Article;
    std::vector<Product> products(int stage) const;
    std::vector<Article> articles(int stage) const;

    std::optional<Answer> page(const std::string& path, int stage) const;
    std::string home(int stage) const;
    std::string shop() const;
    std::string category(std::string_view slug, int stage) const;
    std::string product(const Product& product, int stage) const;
    std::string journal(int stage) const;
    std::string article(const Article& article, int stage) const;
    std::string stores() const;
    std::string store(std::string_view slug) const;
    std::string help() const;
    std::string helpPage(std::string_view slug) const;
    std::string giftFinder() const;
    std::string sitemap(int stage) const;
    std::string robots() const;
    std::string layout(std::string_view title, std::string_view description, std::string_view body,
                       std::string_view head = {}) const;

    std::atomic<int> stage_{0};
    std::string favicon_;
    std::string photo_;
};
