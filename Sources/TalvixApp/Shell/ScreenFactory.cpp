/*
 * Turns a route into the widget that shows it, through one switch over the route's screen value.
 * Nothing is cached here: each call makes a new widget, and keeping or deleting it is left to the
 * caller and to Qt's parent ownership.
 */
#include "TalvixApp/Shell/ScreenFactory.h"

#include "TalvixApp/Screens/AIVisibility/AIVisibilityView.h"
#include "TalvixApp/Screens/Compare/CompareView.h"
#include "TalvixApp/Screens/Content/ContentView.h"
#include "TalvixApp/Screens/History/HistoryView.h"
#include "TalvixApp/Screens/Images/ImagesView.h"
#include "TalvixApp/Screens/Inspector/InspectorView.h"
#include "TalvixApp/Screens/Issues/IssuesView.h"
#include "TalvixApp/Screens/LiveCrawl/LiveCrawlView.h"
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"
#include "TalvixApp/Screens/Outbound/OutboundView.h"
#include "TalvixApp/Screens/Overview/OverviewView.h"
#include "TalvixApp/Screens/PageSpeed/PageSpeedView.h"
#include "TalvixApp/Screens/Pages/PagesView.h"
#include "TalvixApp/Screens/SiteMap/SiteMapScreen.h"
#include "TalvixApp/Screens/SitemapsAndRobots/SitemapsView.h"
#include "TalvixApp/Screens/Strategy/StrategyView.h"
#include "TalvixApp/Screens/Toolkit/ToolkitView.h"

namespace talvix {

QWidget* makeScreen(CrawlModel& model, const Route& route, QWidget* parent)
{
    using Screen = Route::Screen;
    // There is no default case, so a compiler that checks switches over enums can point out a
    // screen added to Route but not handled here.
    switch (route.screen()) {
    case Screen::newCrawl: return new NewCrawlView(model, parent);
    case Screen::live: return new LiveCrawlView(model, parent);
    case Screen::overview: return new OverviewView(model, parent);
    case Screen::siteMap: return new SiteMapScreen(model, parent);
    case Screen::pages: return new PagesView(model, parent);
    case Screen::issues: return new IssuesView(model, parent);
    case Screen::compare: return new CompareView(model, parent);
    case Screen::outbound: return new OutboundView(model, parent);
    case Screen::images: return new ImagesView(model, parent);
    case Screen::sitemaps: return new SitemapsView(model, parent);
    case Screen::speed: return new PageSpeedView(model, parent);
    case Screen::ai: return new AIVisibilityView(model, parent);
    case Screen::toolkit: return new ToolkitView(model, parent);
    case Screen::history: return new HistoryView(model, parent);
    case Screen::content: return new ContentView(model, parent);
    // Strategy and competitors share one widget class; the flag, false here and true for
    // competitors, is the sole difference between the two calls.
    case Screen::strategy: return new StrategyView(model, false, parent);
    case Screen::competitors: return new StrategyView(model, true, parent);
    // The one screen that needs more than the model: the route's address goes along with it.
    case Screen::inspector: return new InspectorView(model, route.address(), parent);
    }
    // Reached when the value matches none of the cases, so the caller still gets a widget and not
    // a null pointer.
    return new NewCrawlView(model, parent);
}

} // namespace talvix
