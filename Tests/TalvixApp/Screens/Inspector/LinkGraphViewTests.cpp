/*
 * Checks a graph of the pages linking to and from one page by sending mouse events straight to an
 * offscreen widget. Node positions and the button's rectangle come from the view's painter, so the
 * tests aim at what is laid out for that width. Hover is read back from the view, while clicks are
 * observed through the two callbacks given to its constructor.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "TalvixApp/Screens/Insights/InsightFixtures.h"
#include "TalvixApp/Screens/Inspector/LinkGraphView.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"

namespace talvix {
namespace {

class LinkGraphViewTest : public test::ScreensTest {};

// Sent synchronously, so the hover state can be read on the next line.
void moveTo(QWidget& widget, QPointF point)
{
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// Sends a press with no release, so the callbacks must already have run on the press.
void click(QWidget& widget, QPointF point)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, widget.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

TEST_F(LinkGraphViewTest, HoverClickAndShowAll)
{
    std::vector<std::string> opened;
    int showAll = 0;
    auto incoming = test::linkRows(12, "in");
    auto outgoing = test::linkRows(3, "out");
    // A page on both sides lights up on both.
    outgoing.push_back(incoming[1]);
    LinkGraphView view(incoming, outgoing, "https://a.test/page", [&](const std::string& url) { opened.push_back(url); },
                       [&] { ++showAll; });
    view.resize(520, view.heightForWidth(520));
    test::showOffscreen(view);
    EXPECT_EQ(view.accessibleName(), "12 pages link here, 6 of them broken. This page links to 4 pages, 2 broken.");

    // Ask for the nodes at the view's own width, or their centres would not match where the events
    // land.
    const auto nodes = view.painter().nodes(view.width());
    ASSERT_EQ(nodes.size(), 12u); // eight of twelve on the left, four on the right
    // Failing pages first: the 4xx and failed fetches lead the left column.
    EXPECT_EQ(nodes.front().kind, linkgraph::Kind::client);
    // Three pixels off the centre still counts as on the node.
    moveTo(view, nodes[0].centre + QPointF(3, 0));
    EXPECT_EQ(view.hover(), nodes[0].url);
    // Straight onto the neighbour: the newer node stays lit.
    moveTo(view, nodes[1].centre);
    EXPECT_EQ(view.hover(), nodes[1].url);
    moveTo(view, QPointF(view.width() / 2.0, 5));
    EXPECT_EQ(view.hover(), std::nullopt);

    // The shared URL has a node in each column; skipping incoming ones picks the right-hand copy.
    const auto shared = std::find_if(nodes.begin(), nodes.end(), [&](const auto& node) {
        return !node.incoming && node.url == incoming[1].url;
    });
    ASSERT_NE(shared, nodes.end());
    moveTo(view, shared->centre);
    test::captureBothAppearances(view, "link-graph");

    click(view, nodes[2].centre);
    // Comparing the whole list also proves that the earlier moves opened nothing.
    EXPECT_EQ(opened, std::vector<std::string>{nodes[2].url});
    const auto button = view.painter().showAllRect(view.width());
    ASSERT_FALSE(button.isEmpty());
    click(view, button.center());
    EXPECT_EQ(showAll, 1);
}

TEST_F(LinkGraphViewTest, EmptySidesHaveNoButton)
{
    LinkGraphView view({}, {}, "", {}, {});
    view.resize(420, view.heightForWidth(420));
    test::showOffscreen(view);
    EXPECT_TRUE(view.painter().nodes(420).empty());
    EXPECT_TRUE(view.painter().showAllRect(420).isEmpty());
    // The classic locale keeps the text independent of the machine's settings.
    EXPECT_EQ(view.painter().sides().detail(std::locale::classic()), "0 pages in \u00B7 0 out");
    test::captureBothAppearances(view, "link-graph-empty");
}

} // namespace
} // namespace talvix
