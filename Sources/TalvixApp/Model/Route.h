#pragma once

#include "TalvixCore/Foundation/Support/EnumText.h"

#include <cstddef>
#include <functional>
#include <string>

namespace talvix {

// The screen the main window shows. Every screen but the page inspector is a plain case; the
// inspector carries the address of the page it shows.
class Route {
public:
    enum class Screen {
        newCrawl,
        live,
        overview,
        siteMap,
        pages,
        issues,
        compare,
        outbound,
        images,
        sitemaps,
        speed,
        ai,
        toolkit,
        history,
        content,
        strategy,
        competitors,
        inspector,
    };

    // The route of a screen; for `inspector` use `inspector(address)`.
    constexpr Route(Screen screen = Screen::newCrawl) : screen_(screen) {}
    static Route inspector(std::string address);

    Screen screen() const { return screen_; }
    // The inspected page's address; empty for every other screen.
    const std::string& address() const { return address_; }
    // The screen's position in declaration order, 0 to 17.
    int index() const { return static_cast<int>(screen_); }

    // Same screen and, for the inspector, the same address (canonically equal text).
    friend bool operator==(const Route& a, const Route& b);
    std::size_t hash() const;

private:
    Screen screen_;
    std::string address_;
};

// The screen's name as the window shows it ("Site map", "Pages"), for "Back to Site map".
std::string screenName(Route::Screen screen);

template <> struct EnumTexts<Route::Screen> {
    static constexpr std::array entries{
        std::pair{Route::Screen::newCrawl, std::string_view("newCrawl")},
        std::pair{Route::Screen::live, std::string_view("live")},
        std::pair{Route::Screen::overview, std::string_view("overview")},
        std::pair{Route::Screen::siteMap, std::string_view("siteMap")},
        std::pair{Route::Screen::pages, std::string_view("pages")},
        std::pair{Route::Screen::issues, std::string_view("issues")},
        std::pair{Route::Screen::compare, std::string_view("compare")},
        std::pair{Route::Screen::outbound, std::string_view("outbound")},
        std::pair{Route::Screen::images, std::string_view("images")},
        std::pair{Route::Screen::sitemaps, std::string_view("sitemaps")},
        std::pair{Route::Screen::speed, std::string_view("speed")},
        std::pair{Route::Screen::ai, std::string_view("ai")},
        std::pair{Route::Screen::toolkit, std::string_view("toolkit")},
        std::pair{Route::Screen::history, std::string_view("history")},
        std::pair{Route::Screen::content, std::string_view("content")},
        std::pair{Route::Screen::strategy, std::string_view("strategy")},
        std::pair{Route::Screen::competitors, std::string_view("competitors")},
        std::pair{Route::Screen::inspector, std::string_view("inspector")},
    };
};

} // namespace talvix

template <> struct std::hash<talvix::Route> {
    std::size_t operator()(const talvix::Route& route) const noexcept { return route.hash(); }
};
