#include "TalvixApp/Model/SiteMapScene.h"

namespace talvix {

void SiteMapScene::apply(const CrawlEvent&, double) {}

void SiteMapScene::startAfresh(const std::string&) {}

std::function<void()> SiteMapScene::prepareStored(CrawlStore&, const std::string&, const std::string&)
{
    return [] {};
}

std::set<int> SiteMapScene::nodes(const std::vector<std::string>&) const
{
    return {};
}

} // namespace talvix
