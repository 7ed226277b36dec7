#pragma once

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixCore/Insights/SiteReports/IndexablePage.h"

namespace talvix {
class CrawlStore;
}

namespace talvix::test {

// Answers the screens' file dialogs as a test says, and remembers what they asked.
class ScriptedChooser final : public FileChooser {
public:
    std::optional<QString> saveFile(QWidget*, const QString& suggestedName, const QString& nameFilter) override
    {
        asked.push_back(QStringLiteral("save ") + suggestedName + QStringLiteral(" | ") + nameFilter);
        return answer;
    }
    std::optional<QString> openFile(QWidget*, const QString& nameFilter) override
    {
        asked.push_back(QStringLiteral("open | ") + nameFilter);
        return answer;
    }
    std::optional<QString> chooseFolder(QWidget*, const QString& startFolder, const QString& message,
                                        const QString& buttonTitle) override
    {
        asked.push_back(QStringLiteral("folder ") + startFolder + QStringLiteral(" | ") + message +
                        QStringLiteral(" | ") + buttonTitle);
        return answer;
    }

    std::optional<QString> answer;
    std::vector<QString> asked;
};

// Where a save dialog opens before any file of its kind was saved: the Documents folder, or the
// home folder where there is none; never the program's working folder.
inline QString firstSaveFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A scripted chooser in place of the desktop's while the test runs.
struct ChooserInPlace {
    std::shared_ptr<ScriptedChooser> chooser = std::make_shared<ScriptedChooser>();
    FileChooser::Override override{chooser};
};

// The stored crawl the toolkit's tests open: shop.example with its robots.txt, eight indexable
// pages in four sections (titles ending in the shop's name, a few with sitemap dates) and a page
// that is not indexable.
inline const std::string toolkitCrawl = "toolkit-1";
inline const std::string toolkitRobots = "User-agent: *\nDisallow: /cart/\n\nUser-agent: GPTBot\nDisallow: /blog/\n";
void seedToolkitCrawl(CrawlStore& store);

// `count` indexable pages of one site, spread over a few sections.
std::vector<IndexablePage> manyPages(std::size_t count);

} // namespace talvix::test
