/*
 * Builds the shop site the map tests share and saves widgets as pictures. The tree depends on the
 * page count alone, and tests pick pages by index, so the order of the additions matters.
 */
#pragma once

#include <string>

#include <QImage>
#include <QWidget>

#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

namespace talvix::test {

// A fetched site of about `pages` pages under https://shop.example/: sections of falling size,
// a few levels deep, with some redirects, failures, pages still queued and issues.
inline SiteGraph shopTree(int pages)
{
    SiteGraph graph("https://shop.example/");
    graph.add("https://shop.example/", std::nullopt, false);
    graph.update(0, "done", 200, 0.12, 1, true);
    const char* sections[] = {"products", "blog", "help", "about", "careers", "press", "legal", "events"};
    int made = 1;
    for (int s = 0; s < 8 && made < pages; ++s) {
        const std::string section = std::string("https://shop.example/") + sections[s] + "/";
        const int top = graph.add(section, std::string_view("https://shop.example/"), false);
        graph.update(top, "done", 200, 0.2, 0, true);
        ++made;
        // Halves from section to section but never reaches 0: 120 pages give 40, 20, 10, 5, 2, 1,
        // 1, 1.
        const int share = std::max(1, (pages / 3) >> s);
        for (int i = 0; i < share && made < pages; ++i) {
            const std::string url = section + "item-" + std::to_string(i);
            const int node = graph.add(url, std::string_view(section), i % 11 == 0);
            // The first match wins: item 7 is a 404, item 5 a 301, item 9 a 503.
            const int status = i % 29 == 7 ? 404 : i % 23 == 5 ? 301 : i % 41 == 9 ? 503 : 200;
            const char* state = i % 9 == 4 ? "queued" : "done";
            // The state is compared as text, not as a pointer.
            graph.update(node, state, status, 0.08 + (i % 13) * 0.13, i % 5 == 0 ? 2 : 0,
                         status == 200 && state == std::string_view("done"));
            ++made;
            // Items 0, 4, 8 and so on get a child, queued under 0 and 8 but done under 4.
            if (i % 4 == 0 && made < pages) {
                const int child = graph.add(url + "/detail", std::string_view(url), false);
                graph.update(child, i % 8 == 0 ? "queued" : "done", 200, 0.3, 0, i % 8 != 0);
                ++made;
            }
        }
    }
    return graph;
}

inline void saveScreenshot(QWidget& widget, const std::string& name)
{
    widget.grab().save(QString::fromStdString((screenshotFolder() / name).string()), "PNG");
}

} // namespace talvix::test
