#pragma once

#include <functional>
#include <string>

#include <QImage>
#include <QWidget>

namespace talvix {
class CrawlStore;
}

namespace talvix::test {
class ShellModel;
}

namespace talvix::test {

// A project followed over six completed scans of shop.example a week apart, the newest one open
// (`shopScan(5)`): pages come and go, statuses change and findings rise and fall. Beside it one
// stopped scan of www.shop.example and one of another site.
void seedShopHistory(CrawlStore& store);
std::string shopScan(int index);
inline const std::string wwwShopScan = "www-shop";
inline const std::string blogScan = "blog";

// Two completed scans of one project a week apart, the first of garden.example and the later one
// of www.garden.example: a history of two, but no two scans of the same host name.
void seedWwwPair(CrawlStore& store);
inline const std::string gardenScan = "garden";
inline const std::string wwwGardenScan = "www-garden";

// Opens the saved crawl `id` and waits until it is open.
void openScan(ShellModel& shell, const std::string& id);

// Writes `widget` as <name>-light.png and <name>-dark.png into the test output folder, laid out
// and painted in each appearance; `picture` may paint more over the grab (a dialog above it).
void captureBothAppearances(QWidget& widget, const std::string& name, const std::function<void(QImage&)>& picture = {});

} // namespace talvix::test
