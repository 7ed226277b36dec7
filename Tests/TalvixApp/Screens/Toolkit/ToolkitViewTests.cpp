/*
 * Drives the toolkit screen and its panes as a user would, with widgets shown offscreen, and
 * checks what they display, copy, save and report. The tests of the whole screen seed a stored
 * crawl, open it in the shell's model, build a ToolkitView on that model and wait for its pages to
 * load before touching the pane. The sitemap tests skip the crawl and give a SitemapMaker a page
 * list of their own. Panes and tests share the model: the chosen tab, the last error and the
 * remembered export folder are read and set there, so a test that checks for no error needs it
 * clear beforehand. File dialogs are answered by a scripted chooser that must be in place before a
 * save.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include "TalvixApp/Model/ExportFolders.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/Stepper.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Screens/Toolkit/FilePreview.h"
#include "TalvixApp/Screens/Toolkit/LLMSTxtMaker.h"
#include "TalvixApp/Screens/Toolkit/LabelledField.h"
#include "TalvixApp/Screens/Toolkit/RedirectMapPane.h"
#include "TalvixApp/Screens/Toolkit/RobotsResultsList.h"
#include "TalvixApp/Screens/Toolkit/RobotsTesterPane.h"
#include "TalvixApp/Screens/Toolkit/SitemapMaker.h"
#include "TalvixApp/Screens/Toolkit/ToolkitView.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "ToolkitTesting.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// The ASSERT_ macros in these helpers leave only the helper when they fail. The calling test runs
// on, so a crawl that never opened also shows up as later failures in the test itself.
class ToolkitViewTest : public test::ScreensTest {
protected:
    // Opens the toolkit's stored crawl in the model.
    static void open(test::ShellModel& shell)
    {
        // The session is looked up by its id. Without a match nothing is opened, and the wait
        // below then fails.
        for (const auto& session : shell.model().sessions()) {
            if (session.id == test::toolkitCrawl) shell.model().open(session);
        }
        // Both conditions are needed: a session must be set and the opening must be over before
        // the screen reads from it.
        ASSERT_TRUE(test::waitUntil([&] { return shell.model().session() && !shell.model().opening(); }));
        shell.settle();
    }

    // Returns once the pages are read and pending events are handled, so the pane exists and its
    // first layout and queued updates are done. The fixed size keeps layouts the same from run to
    // run.
    static void showLoaded(ToolkitView& view)
    {
        view.resize(1100, 760);
        test::showOffscreen(view);
        ASSERT_TRUE(test::waitUntil([&] { return view.loaded(); }));
        QApplication::processEvents();
    }
};

// The count, the page order and the starting pane come from the seeded crawl. The page that is not
// indexable must not be counted, so the text says 8 and not 9.
TEST_F(ToolkitViewTest, CountsTheIndexablePagesAndShowsThePaneOfTheTab)
{
    test::ShellModel shell(test::seedToolkitCrawl);
    open(shell);
    ToolkitView view(shell.model());
    showLoaded(view);
    EXPECT_EQ(view.countText(), "8 indexable pages to work from");
    EXPECT_EQ(view.pages().front().url, "https://shop.example/");
    // The first eight characters cover year and month only, so the day is left open.
    EXPECT_EQ(view.pages()[1].lastmod.substr(0, 8), "2024-05-");
    EXPECT_NE(qobject_cast<LLMSTxtMaker*>(view.pane()), nullptr);

    // The view starts on the llms pane, so the first step already changes panes. An unknown key
    // falls back to the llms pane, and the last step goes from that fallback to the real key: same
    // class, yet the pane must still be replaced.
    const std::vector<std::pair<std::string, const char*>> tabs = {{"sitemap", "talvix::SitemapMaker"},
                                                                   {"robots", "talvix::RobotsTesterPane"},
                                                                   {"redirects", "talvix::RedirectMapPane"},
                                                                   {"anything else", "talvix::LLMSTxtMaker"},
                                                                   {"llms", "talvix::LLMSTxtMaker"}};
    for (const auto& [key, pane] : tabs) {
        // Every choice starts the pane afresh: the one before is gone (a new pane of the same
        // kind may well take its memory, so its address proves nothing).
        const QPointer<QWidget> before = view.pane();
        // No events are processed between this call and the checks, so the old pane must be
        // destroyed and the new one in place by the time the call returns. A deletion put off to
        // the event loop would leave the QPointer set.
        shell.model().setToolkitTab(key);
        EXPECT_STREQ(view.pane()->metaObject()->className(), pane) << key;
        EXPECT_TRUE(before.isNull()) << key;
    }
}

// The crawl is stored but never opened. The short spin gives a load that should not happen time to
// show itself, since checking at once would pass even if one were on its way.
TEST_F(ToolkitViewTest, WithoutAnOpenCrawlItKeepsLoading)
{
    test::ShellModel shell(test::seedToolkitCrawl);
    ToolkitView view(shell.model());
    test::showOffscreen(view);
    test::spin(100ms);
    EXPECT_FALSE(view.loaded());
    EXPECT_EQ(view.pane(), nullptr);
    EXPECT_EQ(view.countText(), "");
}

// A failed read still ends the loading: the model gets the error, and the view goes on with an
// empty page list and a usable pane instead of staying in its loading state.
TEST_F(ToolkitViewTest, AFailedReadSaysWhyAndTheScreenWorksWithNoPages)
{
    test::ShellModel shell(test::seedToolkitCrawl);
    open(shell);
    // The pages go from under the store, so its next read of them fails. A plain connection lacks
    // the store's own SQL functions, which some views call: the rename leaves views as they are.
    sqlite3* database = nullptr;
    const auto path = shell.model().databaseURL().value();
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "PRAGMA legacy_alter_table=ON; ALTER TABLE page_rows RENAME TO pages_gone",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    // The view is built only after the rename, because it reads the pages once it has a crawl.
    // Built earlier, it could have them already and no error would come.
    ToolkitView view(shell.model());
    showLoaded(view);
    // An ASSERT, since the next line dereferences the optional. The message must name the table
    // that could not be read, so that the cause can be found.
    ASSERT_TRUE(shell.model().error().has_value());
    EXPECT_NE(shell.model().error()->find("page_rows"), std::string::npos) << *shell.model().error();
    EXPECT_EQ(view.countText(), "0 indexable pages to work from");
    EXPECT_NE(qobject_cast<LLMSTxtMaker*>(view.pane()), nullptr);
}

TEST_F(ToolkitViewTest, TheLLMSMakerPrefillsOnceAndRegeneratesOnEveryEdit)
{
    test::ShellModel shell(test::seedToolkitCrawl);
    open(shell);
    ToolkitView view(shell.model());
    showLoaded(view);
    auto* maker = qobject_cast<LLMSTxtMaker*>(view.pane());
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->ready());
    EXPECT_EQ(maker->options().name, "Shop");
    EXPECT_EQ(maker->options().summary, "Trail shoes and jackets, shipped from Bristol.");
    EXPECT_EQ(maker->nameField()->text(), "Shop");
    EXPECT_EQ(maker->builtFrom()->text(),
              "Built from 8 indexable pages, shallowest first. Upload the file to the site\u2019s root as /llms.txt.");
    EXPECT_TRUE(maker->preview()->text().startsWith("# Shop\n\n> Trail shoes"));
    // Either unit will do, because the size depends on the whole generated text.
    EXPECT_TRUE(maker->preview()->note().endsWith(" bytes") || maker->preview()->note().endsWith(" KB"));

    maker->nameField()->edit()->setText("Shop & Co");
    // QLineEdit emits textEdited only for typing, not for setText, so the signal is sent by hand.
    // Without it the pane would not learn of the new name and the preview would keep the old
    // heading.
    emit maker->nameField()->edit()->textEdited("Shop & Co");
    EXPECT_TRUE(maker->preview()->text().startsWith("# Shop & Co\n"));
    maker->descriptionsToggle()->click();
    EXPECT_FALSE(maker->options().descriptions);
    // indexOf gives -1 for text that is not found: with descriptions switched off, this page's
    // description must be gone from the preview.
    EXPECT_EQ(maker->preview()->text().indexOf("How to keep your footing"), -1);

    // The steppers hold their bounds.
    for (int step = 0; step < 30; ++step)
        maker->perSectionStepper()->stepBy(1);
    EXPECT_EQ(maker->options().perSection, 100);
    for (int step = 0; step < 30; ++step)
        maker->maxSectionsStepper()->stepBy(-1);
    EXPECT_EQ(maker->options().maxSections, 1);

    // Copying takes the maker's full text, so the clipboard must equal it exactly, with the edits
    // made above.
    maker->copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), maker->text());

    // Another tab and back: the edits are gone and the prefill runs again.
    shell.model().setToolkitTab("robots");
    shell.model().setToolkitTab("llms");
    // The pane has to be fetched again: changing tabs destroyed the one that maker pointed to, and
    // using the old pointer would read freed memory.
    maker = qobject_cast<LLMSTxtMaker*>(view.pane());
    QApplication::processEvents();
    EXPECT_EQ(maker->options().name, "Shop");
    EXPECT_TRUE(maker->options().descriptions);
}

// Takes one maker through four saves in order: cancelled, over an older file, cancelled again, and
// into a folder that does not exist. The order matters, since the third proposes the folder that
// the second one stored.
TEST_F(ToolkitViewTest, SavingWritesTheFileWholeOrSaysWhyNot)
{
    test::ShellModel shell(test::seedToolkitCrawl);
    open(shell);
    test::ChooserInPlace dialogs;
    ToolkitView view(shell.model());
    showLoaded(view);
    auto* maker = qobject_cast<LLMSTxtMaker*>(view.pane());

    // The scripted chooser starts with no answer, which stands for a cancelled dialog. It still
    // notes the question, so the proposed folder, name and filter can be checked without writing
    // anything.
    maker->save(); // cancelled
    EXPECT_EQ(dialogs.chooser->asked,
              std::vector<QString>{"save " + test::firstSaveFolder() + "/llms.txt | Plain text (*.txt)"});
    // A file is already there, so the save has to replace it. Comparing the whole content shows
    // that nothing of the older text is left.
    const auto written = shell.folder.write("llms.txt", "an older file");
    dialogs.chooser->answer = QString::fromStdString(written.string());
    maker->save();
    EXPECT_EQ(test::readFile(written), maker->text());
    EXPECT_FALSE(shell.model().error());
    // The next text file is proposed in the folder the last one went to.
    dialogs.chooser->answer.reset();
    maker->save();
    EXPECT_EQ(dialogs.chooser->asked.back(),
              "save " + QString::fromStdString(shell.folder.path().string()) + "/llms.txt | Plain text (*.txt)");

    // The parent folder is never created, so creating the file fails. The error quotes the bare
    // file name and adds the system's reason.
    dialogs.chooser->answer = QString::fromStdString((shell.folder.path() / "no folder" / "llms.txt").string());
    maker->save();
    EXPECT_EQ(shell.model().error(), "Couldn\u2019t save \u201Cllms.txt\u201D. The file could not be created (No such "
                                     "file or directory).");
}

// The sitemap protocol allows 50,000 URLs in one file. With 50,001 pages the maker needs two
// sitemaps and an index that lists them, hence 3 files, and the index needs a full address for
// each sitemap.
TEST_F(ToolkitViewTest, TheSitemapMakerNeedsAnAbsoluteBaseForSeveralFiles)
{
    test::ShellModel shell;
    auto pages = std::make_shared<const std::vector<IndexablePage>>(test::manyPages(50'001));
    SitemapMaker maker(shell.model(), pages);
    maker.resize(1000, 700);
    test::showOffscreen(maker);
    EXPECT_EQ(maker.filesTile()->stat().value, "3");
    EXPECT_EQ(maker.filesTile()->stat().note, "with an index");
    // isVisibleTo asks whether the widget would show if the maker did, so the result is about the
    // pane's own choice. With several files the address field appears and the copy button goes, as
    // there is no single text to copy.
    EXPECT_TRUE(maker.baseField()->isVisibleTo(&maker));
    EXPECT_FALSE(maker.copyButton()->isVisibleTo(&maker));
    EXPECT_EQ(maker.saveButton()->face().title, "Save 3 files\u2026");
    EXPECT_EQ(maker.preview()->note(), "Showing the start of sitemap-1.xml");

    // Refused are an empty base, a bare path and an address with a query, to which a file name
    // cannot be appended. The last one passes though it has no closing slash.
    const std::vector<std::pair<QString, bool>> bases = {
        {"", false}, {"/files/", false}, {"https://shop.example/?x", false}, {"https://shop.example/files", true}};
    for (const auto& [base, usable] : bases) {
        maker.baseEdit()->edit()->setText(base);
        // The signal is emitted by hand here too, as setText alone does not count as an edit. The
        // save button, the note and its colour must all follow from this one event.
        emit maker.baseEdit()->edit()->textEdited(base);
        EXPECT_EQ(maker.canSave(), usable) << base.toStdString();
        EXPECT_EQ(maker.saveButton()->isEnabled(), usable) << base.toStdString();
        EXPECT_EQ(maker.baseField()->note(), usable ? "The index lists each file at this address."
                                                    : "Enter the full address where the files will live, starting "
                                                      "with https://.");
        EXPECT_EQ(maker.baseField()->noteColor(), usable ? Studio::ink3 : Studio::critical) << base.toStdString();
    }
    maker.lastmodToggle()->click();
    EXPECT_EQ(maker.preview()->text().indexOf("<lastmod>"), -1);
}

// Several files are saved as one unit: if one cannot be put in place, those before it must keep
// their old content as well. The second half repeats the save with the obstacle removed, to show
// that the same maker can recover.
TEST_F(ToolkitViewTest, ASaveOfSeveralFilesFailingMidwayLeavesTheOldFiles)
{
    test::ShellModel shell;
    test::ChooserInPlace dialogs;
    auto pages = std::make_shared<const std::vector<IndexablePage>>(test::manyPages(50'001));
    SitemapMaker maker(shell.model(), pages);
    test::showOffscreen(maker);
    maker.baseEdit()->edit()->setText("https://shop.example/maps/");
    emit maker.baseEdit()->edit()->textEdited("https://shop.example/maps/");

    const auto folder = shell.folder.path() / "out";
    // A folder under the second file's name blocks that file but not the first, so the failure
    // comes in the middle. Missing write permission would not do, since root ignores it.
    std::filesystem::create_directories(folder / "sitemap-2.xml"); // in the way, even for root
    shell.folder.write("out/sitemap-1.xml", "old first");
    shell.folder.write("out/sitemap-index.xml", "old index");
    dialogs.chooser->answer = QString::fromStdString(folder.string());
    // written starts as true, so finding it false later proves that the signal delivered the
    // failure.
    bool finished = false, written = true;
    QObject::connect(&maker, &SitemapMaker::writeFinished, [&](bool ok) {
        finished = true;
        written = ok;
    });
    maker.save();
    EXPECT_EQ(dialogs.chooser->asked.back(),
              "folder " + test::firstSaveFolder() +
                  " | Choose a folder for 2 sitemap files and sitemap-index.xml. | Save Here");
    // save returns while the files are still being written, so the result can be checked only
    // after writeFinished has arrived.
    EXPECT_TRUE(maker.writing());
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    EXPECT_FALSE(written);
    EXPECT_EQ(shell.model().error(),
              "Couldn\u2019t save \u201Csitemap-2.xml\u201D. A folder of that name is in the way.");
    EXPECT_EQ(test::readFile(folder / "sitemap-1.xml"), "old first");
    EXPECT_EQ(test::readFile(folder / "sitemap-index.xml"), "old index");
    // The desktop is asked to reveal the result only after a success.
    EXPECT_TRUE(shell.desktop->revealed.empty());
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    // The three entries are the two old files and the folder in the way. A temporary file left
    // over from the failed save would raise the count.
    EXPECT_EQ(entries, 3u); // no partial files left behind

    std::filesystem::remove(folder / "sitemap-2.xml");
    // The error and the flag are left from the first save. Without clearing them, the check for no
    // error would fail, and the wait would end at once, before the second save had finished.
    shell.model().setError(std::nullopt);
    finished = false;
    maker.save();
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    EXPECT_TRUE(written);
    EXPECT_FALSE(shell.model().error());
    EXPECT_EQ(shell.desktop->revealed,
              std::vector<QString>{QString::fromStdString((folder / "sitemap-index.xml").string())});
    // The dialog opened where the last export went; the folder that took the files is that now.
    EXPECT_TRUE(dialogs.chooser->asked.back().startsWith("folder " + test::firstSaveFolder() + " | "));
    // The failed save did not count as an export, which is why the second dialog still opened in
    // the first folder. Only the successful one changes what is remembered.
    EXPECT_EQ(ExportFolders::lastFolder(shell.model().defaults()), QString::fromStdString(folder.string()));
    const auto index = test::readFile(folder / "sitemap-index.xml");
    // The base already ends in a slash, so the file name must be joined to it without a second
    // one.
    EXPECT_NE(index.find("<loc>https://shop.example/maps/sitemap-2.xml</loc>"), std::string::npos);
    // The second sitemap holds the one page beyond the first 50,000, so it must contain a page
    // address and not be an empty list.
    EXPECT_NE(test::readFile(folder / "sitemap-2.xml").find("https://shop.example/s"), std::string::npos);
}

// With one file there is no index, so the address field is hidden and the text can be copied.
TEST_F(ToolkitViewTest, OneSitemapIsCopiedOrSavedAsSitemapXml)
{
    test::ShellModel shell;
    test::ChooserInPlace dialogs;
    // The two counts lie on either side of the preview's limit: 58 URLs are shown whole and need
    // no note, while 59 are cut to the first 58 and the note says so.
    for (std::size_t count : {58, 59}) {
        auto pages = std::make_shared<const std::vector<IndexablePage>>(test::manyPages(count));
        SitemapMaker maker(shell.model(), pages);
        test::showOffscreen(maker);
        EXPECT_FALSE(maker.baseField()->isVisibleTo(&maker));
        EXPECT_TRUE(maker.copyButton()->isVisibleTo(&maker));
        EXPECT_EQ(maker.saveButton()->face().title, "Save sitemap.xml\u2026");
        EXPECT_EQ(maker.preview()->note(), count == 58 ? "" : "Showing the first 58 URLs");
        maker.copy();
        // The closing tag at the end shows that the copy holds the whole file, also for 59 pages,
        // where the preview stops short.
        EXPECT_TRUE(QApplication::clipboard()->text().endsWith("</urlset>\n"));
    }
    // Without pages the tile still counts one file, but there is nothing worth saving and the
    // button is disabled. The tiles and the button can be read without showing the maker.
    auto none = std::make_shared<const std::vector<IndexablePage>>();
    SitemapMaker empty(shell.model(), none);
    EXPECT_EQ(empty.urlsTile()->stat().value, "0");
    EXPECT_EQ(empty.filesTile()->stat().value, "1");
    EXPECT_FALSE(empty.saveButton()->isEnabled());
}

TEST_F(ToolkitViewTest, TheRobotsTesterStartsFromTheStoredFileAndEveryCrawler)
{
    test::ShellModel shell(test::seedToolkitCrawl);
    open(shell);
    // The tab is chosen before the view is built, so the view opens straight on the robots pane.
    shell.model().setToolkitTab("robots");
    ToolkitView view(shell.model());
    showLoaded(view);
    auto* pane = qobject_cast<RobotsTesterPane*>(view.pane());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->robots().toStdString(), test::toolkitRobots);
    EXPECT_EQ(pane->robotsField()->note(), "As the site served it. Edit to try changes; nothing is sent to the site.");
    EXPECT_FALSE(pane->restoreButton()->isVisibleTo(pane));
    EXPECT_EQ(pane->agents().size(), 14u);
    for (auto* box : pane->agentBoxes())
        EXPECT_TRUE(box->isChecked());
    const auto lines = pane->urls().split('\n');
    EXPECT_EQ(lines.front(), "https://shop.example/");
    // An ASSERT, as the loop below indexes the cards by line number and would run past the end if
    // there were fewer cards than lines.
    ASSERT_EQ(pane->results()->cards().size(), std::size_t(lines.size()));
    for (int card = 0; card < lines.size(); ++card) {
        const auto& shown = pane->results()->cards()[static_cast<std::size_t>(card)];
        // A crawler with a group of its own ignores the * group. GPTBot therefore follows only its
        // /blog/ rule, so 1 of 14 is blocked there, while a /cart/ address is blocked for the 13
        // others and open to GPTBot.
        QString verdict = "Allowed for all";
        if (shown.url.find("/blog/") != std::string::npos) verdict = "1 of 14 blocked";
        if (shown.url.find("/cart/") != std::string::npos) verdict = "13 of 14 blocked";
        EXPECT_EQ(pane->results()->verdictText(card), verdict) << shown.url;
    }

    // The "#" turns the first User-agent line into a comment: the rule under it is read by no one.
    pane->robotsEditor()->editor()->insertPlainText("#");
    EXPECT_EQ(pane->robotsField()->note(), "Edited copy. Nothing is sent to the site.\nLine 2: \u201CDisallow\u201D "
                                           "before any User-agent line is ignored.");
    EXPECT_TRUE(pane->restoreButton()->isVisibleTo(pane));
    pane->restoreButton()->click();
    EXPECT_EQ(pane->robots().toStdString(), test::toolkitRobots);
    EXPECT_FALSE(pane->restoreButton()->isVisibleTo(pane));

    // A path is a page of this site, an address elsewhere says whose robots.txt rules it, and a
    // line that names no address is told, not dropped.
    pane->setURLs("/blog/post\nnot a url\nhttps://other.example/cart/x");
    const auto& cards = pane->results()->cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].url, "https://shop.example/blog/post");
    EXPECT_EQ(pane->results()->verdictText(0), "1 of 14 blocked");
    EXPECT_FALSE(cards[0].note);
    EXPECT_TRUE(cards[1].note);
    EXPECT_EQ(pane->urlsField()->note(), "One per line, up to 200. Not tested, not URLs: \u201Cnot a url\u201D.");
    EXPECT_EQ(pane->urlsField()->noteColor(), Studio::warning);
    pane->robotsEditor()->editor()->setPlainText("User-agent: *\nCrawl-delay: abc\n");
    EXPECT_EQ(pane->robotsField()->note(),
              "Edited copy. Nothing is sent to the site.\nLine 2: Crawl-delay \u201Cabc\u201D "
              "is not a number of seconds, so it's ignored.");
    EXPECT_EQ(pane->robotsField()->noteColor(), Studio::warning);
    for (auto appearance : {Appearance::light, Appearance::dark}) {
        // The theme is one object shared by the whole process, so the forced appearance would
        // carry over into later tests. It is set back to light after the loop.
        Theme::instance().setForcedAppearance(appearance);
        // Gives the widgets time to take up the new colours before the picture is taken.
        test::spin(std::chrono::milliseconds(50));
        EXPECT_TRUE(test::savePicture(view, appearance == Appearance::light ? "toolkit-robots-notes-light"
                                                                            : "toolkit-robots-notes-dark"));
    }
    Theme::instance().setForcedAppearance(Appearance::light);
    pane->restoreButton()->click();

    // Taking one crawler out leaves 14 - 1 = 13 rows on each card. Its box is the first in the
    // list and must be unticked to match.
    pane->setAgentChosen("Googlebot", false);
    EXPECT_FALSE(pane->agentBoxes().front()->isChecked());
    EXPECT_EQ(pane->results()->cards().front().rows.size(), 13u);
    // An empty text means no addresses at all, not one empty address to complain about.
    pane->setURLs("");
    EXPECT_TRUE(pane->results()->cards().empty());
}

// What the user types is what is tested: a path without a scheme is a page of the crawled site,
// and every line of robots.txt that is no rule is said under the editor, a misspelt one included.
TEST_F(ToolkitViewTest, TheRobotsTesterTestsTypedPathsOnThisSiteAndSaysEveryLineThatIsNoRule)
{
    test::ShellModel shell(test::seedToolkitCrawl);
    open(shell);
    shell.model().setToolkitTab("robots");
    // The screen in a window that gives it less height than its form wants.
    QWidget window;
    window.resize(1028, 640);
    // The window owns the view and deletes it. The shell is declared before the window, so the
    // model outlives the view that uses it.
    auto* view = new ToolkitView(shell.model(), &window);
    view->setGeometry(window.rect());
    test::showOffscreen(window);
    ASSERT_TRUE(test::waitUntil([&] { return view->loaded(); }));
    QApplication::processEvents();
    auto* pane = qobject_cast<RobotsTesterPane*>(view->pane());
    ASSERT_NE(pane, nullptr);

    // The first two lines have a slash and are taken as paths on the crawled site, even
    // library/re.html, whose start could pass for a host name. The bare word in the third line is
    // not taken as an address, so three lines give two cards.
    pane->setURLs("blog/post\nlibrary/re.html\nlibrary");
    const auto& cards = pane->results()->cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].url, "https://shop.example/blog/post");
    EXPECT_EQ(pane->results()->verdictText(0), "1 of 14 blocked");
    EXPECT_EQ(cards[1].url, "https://shop.example/library/re.html");
    EXPECT_FALSE(cards[0].note);
    EXPECT_FALSE(cards[1].note) << "not a site called library";
    EXPECT_EQ(pane->urlsField()->note(), "One per line, up to 200. Not tested, not URLs: \u201Clibrary\u201D.");

    pane->robotsEditor()->editor()->setPlainText("User-agent: *\nDisalow: /typo/\nDisallow /private/\nCrawl-delay: "
                                                 "abc\nSitemap: /sitemap.xml\nDisallow: cart/\nNoindex: /x\n");
    EXPECT_EQ(
        pane->robotsField()->note(),
        "Edited copy. Nothing is sent to the site.\n"
        "Line 2: Unknown directive \u201Cdisalow\u201D is ignored.\n"
        "Line 3: \u201CDisallow /private/\u201D has no colon, so it's ignored.\n"
        "Line 4: Crawl-delay \u201Cabc\u201D is not a number of seconds, so it's ignored.\n"
        "Line 5: Sitemap \u201C/sitemap.xml\u201D must be a full URL including https://.\n"
        "Line 6: Path \u201Ccart/\u201D should start with / or *.\n"
        "Line 7: \u201Cnoindex\u201D isn't supported in robots.txt; use a meta robots tag or X-Robots-Tag header.");
    EXPECT_EQ(pane->robotsField()->noteColor(), Studio::warning);
    // However long the notes, they stand whole under the editor: the form scrolls rather than
    // squeezing its fields over one another.
    QApplication::processEvents();
    for (const LabelledField* field : {pane->robotsField(), pane->urlsField()})
        EXPECT_GE(field->height(), field->heightForWidth(field->width())) << field->label().toStdString();
}

} // namespace
} // namespace talvix
