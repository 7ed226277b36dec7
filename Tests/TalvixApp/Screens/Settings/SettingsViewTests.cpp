/*
 * Drives the settings window and its tabs through their widgets, then reads the model, the stored
 * preferences or the widgets back, so bindings are checked in both directions. Apart from the rule
 * hint's test, which needs only an editor, a ShellModel is made first and the view or window is
 * built on it, so the view is destroyed before the model it refers to. Input comes from clicks and
 * menu actions, or from a signal emitted by hand where setting a value in code would not send it.
 * Crawls open, start and are deleted asynchronously, so those steps wait for the model before
 * anything is read. Two tests also save pictures in the light and dark appearance.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>

#include "Support/TempDir.h"
#include "Support/UpdateFixtures.h"
#include "TalvixApp/Model/AppVersion.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/FastSpeedWarning.h"
#include "TalvixApp/Screens/Common/RateSlider.h"
#include "TalvixApp/Screens/Common/Stepper.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Settings/CrawlSettingsTab.h"
#include "TalvixApp/Screens/Settings/CustomRulesSettings.h"
#include "TalvixApp/Screens/Settings/GeneralSettings.h"
#include "TalvixApp/Screens/Settings/MapSettings.h"
#include "TalvixApp/Screens/Settings/RuleEditor.h"
#include "TalvixApp/Screens/Settings/SavedCrawlRows.h"
#include "TalvixApp/Screens/Settings/SettingsForm.h"
#include "TalvixApp/Screens/Settings/SettingsTabBar.h"
#include "TalvixApp/Screens/Settings/SettingsView.h"
#include "TalvixApp/Screens/Settings/SpeedLimitHero.h"
#include "TalvixApp/Screens/Settings/StorageSettings.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Screens/Updates/Updates.h"
#include "TalvixApp/Shell/SettingsWindow.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/RollingLabel.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

class SettingsViewTest : public test::ScreensTest {};

// The window opens as tall as the screen allows up to the height a tab's groups need, can be
// resized down to 620 × 560, and keeps its size through the tabs.
TEST_F(SettingsViewTest, FiveTabsInAResizableWindowAndNothingStoredByShowingThem)
{
    test::ShellModel shell;
    // Taken before the window exists, so a key written while the window is being built would show
    // up in the comparison too.
    const QStringList before = shell.model().defaults().keys();
    SettingsWindow window(shell.model());
    window.present(nullptr);
    QApplication::processEvents();
    const QRect room = window.screen()->availableGeometry();
    // The lower bound is applied last and wins. With 800 points available the window opens 720
    // tall; with 1,080 the nine tenths are 972 and are capped at 840; with 600 they are 540 and
    // are raised to 560.
    const QSize opened(620, std::max(560, std::min(840, room.height() * 9 / 10)));
    EXPECT_EQ(window.size(), opened);
    EXPECT_EQ(window.minimumSize(), QSize(620, 560));
    EXPECT_GT(window.maximumSize().width(), 620);
    EXPECT_GT(window.maximumSize().height(), 840);
    window.resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(900, 600));
    // Smaller than the minimum in both directions, so the window must stop at 620 × 560 rather
    // than follow the request.
    window.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(620, 560));
    // Back to the opening size, which is what the check after the walk through the tabs compares
    // with.
    window.resize(opened);
    QApplication::processEvents();
    SettingsView& view = *window.view();
    EXPECT_EQ(view.tabBar()->titles(), (QStringList{"General", "Crawling", "Custom", "Map", "Storage"}));
    // In tab order, matching the titles above: the loop pairs icon and tab by index alone.
    const std::vector<Icon::Name> icons = {Icon::Name::sliders, Icon::Name::globe, Icon::Name::inspect,
                                           Icon::Name::siteMap, Icon::Name::drive};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(view.tabBar()->icon(index), icons[static_cast<std::size_t>(index)]);
    EXPECT_EQ(view.currentTab(), 0);
    // Runs backwards so that every tab becomes current and the view ends on the first one, whose
    // controls are read below.
    for (int index = 4; index >= 0; --index) {
        view.setCurrentTab(index);
        QApplication::processEvents();
    }
    EXPECT_EQ(window.size(), opened);
    // The names of the keys are compared: a tab that wrote its default back while loading would
    // add a key here, even though no setting had changed.
    EXPECT_EQ(shell.model().defaults().keys(), before);

    EXPECT_EQ(view.general()->appearancePicker()->selection().toString(), "system");
    EXPECT_TRUE(view.general()->notifyToggle()->isChecked());
    EXPECT_TRUE(view.general()->keepAwakeToggle()->isChecked());
    EXPECT_TRUE(view.map()->labelsToggle()->isChecked());
    EXPECT_TRUE(view.map()->animateToggle()->isChecked());
    // The comma comes from the fixture's US English locale; under another default locale the same
    // limit could be grouped differently.
    EXPECT_EQ(view.map()->limitPicker()->currentText(), "2,000 pages");
}

TEST_F(SettingsViewTest, GeneralStoresOnlyWhatTheUserChanges)
{
    test::ShellModel shell;
    SettingsView view(shell.model());
    GeneralSettings& general = *view.general();
    Preferences& preferences = shell.model().defaults();

    // The signal is emitted directly in place of a user's choice, so this checks what the tab does
    // with a choice and not how the picker handles the mouse.
    emit general.appearancePicker()->selectionChanged(QStringLiteral("dark"));
    EXPECT_EQ(preferences.text(PreferenceKeys::appearance), "dark");
    emit general.detailPicker()->selectionChanged(QStringLiteral("advanced"));
    EXPECT_EQ(shell.model().detail(), Detail::advanced);
    // The opposite direction: the change starts in the model, and the picker has to follow without
    // having caused it.
    shell.model().setDetail(Detail::basic); // another screen's switch
    EXPECT_EQ(general.detailPicker()->selection().toString(), "basic");

    // The toggle starts checked, so a single click stores false.
    general.keepAwakeToggle()->click();
    EXPECT_EQ(preferences.boolean(PreferenceKeys::keepAwake), false);
    // Off and on again: the preference must end as true, following the last click and not just the
    // first.
    general.notifyToggle()->click();
    general.notifyToggle()->click();
    EXPECT_EQ(preferences.boolean(PreferenceKeys::notifyOnFinish), true);

    EXPECT_EQ(general.versionTitle(), "Kelmar development build");
    EXPECT_EQ(general.versionDetail(), AppVersion::detail());
    EXPECT_TRUE(general.versionDetail().startsWith("Development build"));
    // What is copied is the title alone, without the detail line beneath it.
    general.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "Kelmar development build");
    EXPECT_FALSE(general.updatesSection()->isVisibleTo(&view)); // no update service in a test build
}

TEST_F(SettingsViewTest, CrawlingBindsSpeedConnectionsAndExclusions)
{
    test::ShellModel shell;
    // Three values the tab's controls cannot show as they are: no rate limit at all, more
    // connections than the stepper offers, and a timeout missing from the picker.
    CrawlSettings stored;
    stored.requestsPerSecond = std::nullopt;
    stored.concurrency = 20;
    stored.timeoutSeconds = 45;
    // Stored before the view is built, so the checks that follow read the tab's first load and not
    // a later update.
    shell.model().setSettings(stored);
    SettingsView view(shell.model());
    CrawlSettingsTab& tab = *view.crawling();

    // No limit is shown as 10, with the warning visible, and the 20 stored connections are shown
    // as 16.
    EXPECT_EQ(tab.speed()->number()->text(), "10");
    EXPECT_TRUE(tab.speed()->warning()->isVisibleTo(tab.speed()));
    EXPECT_EQ(tab.connectionsValue()->text(), "16");
    EXPECT_EQ(tab.timeoutPicker()->currentIndex(), -1); // 45 s is no choice: nothing selected
    // The step counts from the 16 on display, giving 15; counted from the stored 20 it would have
    // given 19.
    tab.connectionsStepper()->stepBy(-1);
    EXPECT_EQ(shell.model().settings().concurrency, 15);

    RateSlider& speed = *tab.speed()->slider();
    // The slider works in positions of its own, so a rate goes through positionOf first. Setting
    // the value is enough to reach the model; no signal has to be emitted by hand.
    speed.setValue(speed.positionOf(8));
    EXPECT_EQ(shell.model().settings().requestsPerSecond, 8.0);
    // The threshold itself is still free of the warning: 8 hides it and 9 brings it back.
    EXPECT_FALSE(tab.speed()->warning()->isVisibleTo(tab.speed()));
    speed.setValue(speed.positionOf(9));
    EXPECT_TRUE(tab.speed()->warning()->isVisibleTo(tab.speed()));
    EXPECT_TRUE(FastSpeedWarning::message(false).startsWith("Above 8 requests a second"));
    EXPECT_EQ(tab.speed()->promises().back(), "Public sites are never sent more than 10 requests a second");

    // The blank line is stored as an empty pattern, so the stored list mirrors the text line by
    // line. Only activeExcludePatterns leaves it out: three patterns stored, two active.
    tab.exclusions()->editor()->setPlainText("a\n\nb");
    EXPECT_EQ(shell.model().settings().excludePatterns, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(shell.model().settings().activeExcludePatterns().size(), 2u);
    // A combo box sends activated for a user's choice but not for setCurrentIndex, so the signal
    // is emitted as well, with the same index. Index 2 is the entry for a depth of 5.
    tab.depthPicker()->setCurrentIndex(2);
    emit tab.depthPicker()->activated(2);
    EXPECT_EQ(shell.model().settings().maxDepth, 5);
    // The toggle is looked up by the member of CrawlSettings it edits, so the lookup does not
    // depend on its place or label.
    tab.toggle(&CrawlSettings::respectRobots)->click();
    EXPECT_FALSE(shell.model().settings().respectRobots);

    // Settings written elsewhere show here at once.
    CrawlSettings elsewhere = shell.model().settings();
    // Changed on a copy of the current settings, because setSettings replaces them as a whole and
    // would otherwise undo the steps above.
    elsewhere.retries = 4;
    elsewhere.userAgent = "Other agent";
    shell.model().setSettings(elsewhere);
    EXPECT_EQ(tab.userAgent()->text(), "Other agent");
    // Five steps from 4 would reach 9; the result of 5 shows that the stepper starts from the
    // value written elsewhere and stops at its upper limit.
    for (int step = 0; step < 5; ++step)
        tab.retriesStepper()->stepBy(1);
    EXPECT_EQ(shell.model().settings().retries, 5);
}

TEST_F(SettingsViewTest, RestoreDefaultsAsksAndKeepsTheCustomRules)
{
    test::ShellModel shell;
    // Ordinary settings and a custom rule both differ from the defaults, so a restore that did too
    // little or too much would show.
    CrawlSettings stored;
    stored.concurrency = 3;
    stored.excludePatterns = {"/a"};
    stored.customRules = {CustomRule("Price", CustomRule::Kind::extract, ".price")};
    shell.model().setSettings(stored);
    SettingsView view(shell.model());
    CrawlSettingsTab& tab = *view.crawling();

    // The click only opens the question. Settings change on confirmation and not before.
    tab.restoreButton()->click();
    ASSERT_NE(tab.question(), nullptr);
    EXPECT_EQ(tab.question()->title(), "Restore the default crawl settings?");
    EXPECT_EQ(tab.question()->message(),
              "Every setting on this tab returns to its default. Your custom rules stay as they are.");
    // The ampersand marks the button's keyboard mnemonic and is part of the text Qt returns.
    EXPECT_EQ(tab.question()->confirmButton()->text(), "&Restore Defaults");
    tab.question()->cancelButton()->click();
    // Runs whatever the closing dialog has queued, so a late change to the settings could not slip
    // past the comparison below.
    QApplication::processEvents();
    EXPECT_EQ(shell.model().settings(), stored);

    // Opens the question a second time without the button, after an earlier one was cancelled.
    tab.askToRestore();
    tab.question()->confirmButton()->click();
    QApplication::processEvents();
    // Default settings plus the very rules that were stored, copied rather than built anew so that
    // their ids are the same too.
    CrawlSettings expected;
    expected.customRules = stored.customRules;
    EXPECT_EQ(shell.model().settings(), expected);
    // Checked beside settings() because the restore must also reach the saved copy, not just the
    // one in use.
    EXPECT_EQ(shell.model().savedSettings(), expected);
    EXPECT_EQ(tab.speed()->number()->text(), "5");
}

TEST_F(SettingsViewTest, CustomRulesAddEditAndRemoveByIdentity)
{
    test::ShellModel shell;
    SettingsView view(shell.model());
    CustomRulesSettings& tab = *view.custom();
    EXPECT_TRUE(tab.showsEmptyNote());
    EXPECT_EQ(tab.countLine()->text(), "0 active");

    // The menu's order is relied on below: 0 to 2 add a rule of one kind, 3 is the separator and 4
    // opens the examples.
    const auto actions = tab.addMenu()->actions();
    ASSERT_EQ(actions.size(), 5); // three kinds, a separator and the examples
    EXPECT_EQ(actions[0]->text(), "Search: page contains\u2026");
    actions[0]->trigger();
    ASSERT_EQ(tab.editors().size(), 1u);
    RuleEditor* fresh = tab.editors().front();
    // A rule added from the menu has neither name nor pattern yet, so the note is there from the
    // start and the rule does not count as active.
    EXPECT_TRUE(fresh->showsInvalidNote());
    EXPECT_EQ(fresh->patternField()->placeholder(), "text");
    fresh->nameField()->edit()->setText("Tag");
    // QLineEdit sends textEdited for typing but not for setText, so typing is imitated by doing
    // both.
    emit fresh->nameField()->edit()->textEdited("Tag");
    fresh->patternField()->edit()->setText("gtag");
    emit fresh->patternField()->edit()->textEdited("gtag");
    EXPECT_FALSE(fresh->showsInvalidNote());
    EXPECT_EQ(tab.countLine()->text(), "1 active");
    EXPECT_EQ(tab.editors().front(), fresh); // typing keeps the editor
    fresh->regexBox()->click();
    EXPECT_EQ(fresh->patternField()->placeholder(), "regular expression");
    // Index 2 is the extracting kind, whose pattern is a CSS selector, so the placeholder changes
    // and the regular expression box disappears.
    fresh->kindPicker()->setCurrentIndex(2);
    emit fresh->kindPicker()->activated(2);
    EXPECT_EQ(fresh->patternField()->placeholder(), "CSS selector, e.g. .price");
    EXPECT_FALSE(fresh->regexBox()->isVisibleTo(fresh));
    EXPECT_TRUE(shell.model().settings().customRules.front().regex); // hidden, kept

    // The same example twice: two rules with one name, each editor its own.
    QMenu* examples = actions[4]->menu();
    ASSERT_NE(examples, nullptr);
    // The example at index 3 is "Price"; adding it twice makes two rules that only their ids tell
    // apart.
    examples->actions()[3]->trigger();
    examples->actions()[3]->trigger();
    ASSERT_EQ(tab.editors().size(), 3u);
    // A reference to the model's settings, not a copy. After the removal the rules are therefore
    // fetched from the model again.
    const auto& rules = shell.model().settings().customRules;
    EXPECT_EQ(rules[1].name, "Price");
    EXPECT_EQ(rules[2].name, "Price");
    EXPECT_NE(rules[1].id, rules[2].id);
    // Copied out before the removal, since the list behind the reference is about to change.
    const UUID kept = rules[2].id;
    // Asks for the first of the two equal names. Removing by name could take the wrong one, which
    // the comparison with the kept id would reveal.
    emit tab.editors()[1]->removeRequested(rules[1].id);
    ASSERT_EQ(shell.model().settings().customRules.size(), 2u);
    EXPECT_EQ(shell.model().settings().customRules[1].id, kept);
    EXPECT_EQ(tab.countLine()->text(), "2 active");
    EXPECT_EQ(shell.model().savedSettings().customRules.size(), 2u);
}

TEST_F(SettingsViewTest, MapWritesTheSceneAndItsRevisions)
{
    test::ShellModel shell;
    SettingsView view(shell.model());
    MapSettings& tab = *view.map();
    CrawlModel& model = shell.model();
    EXPECT_TRUE(tab.tile(MapStyle::rings)->isChecked());

    // The revision is compared by difference, since its starting value is not fixed here.
    auto revision = model.mapRevision();
    tab.tile(MapStyle::constellation)->click();
    EXPECT_EQ(model.mapStyle(), MapStyle::constellation);
    EXPECT_TRUE(tab.tile(MapStyle::constellation)->isChecked());
    EXPECT_EQ(tab.tile(MapStyle::constellation)->borderWidth(), 1.5);
    EXPECT_FALSE(tab.tile(MapStyle::rings)->isChecked());
    EXPECT_EQ(model.mapRevision(), revision + 1);
    // Clicking a chosen tile must not uncheck it as a plain checkable button would. The style is
    // written again all the same, so the revision rises a second time.
    tab.tile(MapStyle::constellation)->click(); // the chosen tile again
    EXPECT_TRUE(tab.tile(MapStyle::constellation)->isChecked());
    EXPECT_EQ(model.mapRevision(), revision + 2);

    tab.colorPicker()->setCurrentIndex(2);
    emit tab.colorPicker()->activated(2);
    EXPECT_EQ(model.mapColor(), MapColorMode::speed);

    // Taken afresh, so the counts below do not depend on how far the colour change moved the
    // revision.
    revision = model.mapRevision();
    tab.labelsToggle()->click();
    EXPECT_FALSE(model.scene().showLabels);
    EXPECT_EQ(model.defaults().boolean(PreferenceKeys::mapLabels), false);
    EXPECT_EQ(model.mapRevision(), revision + 1);
    tab.animateToggle()->click();
    EXPECT_FALSE(model.scene().animate);
    EXPECT_EQ(model.mapRevision(), revision + 1); // the animation needs no redraw
    // Index 3 is the entry for 20,000. The limit has to arrive in the scene and in the stored
    // preference, and it counts as a redraw: labels and limit together make the two steps checked
    // below.
    tab.limitPicker()->setCurrentIndex(3);
    emit tab.limitPicker()->activated(3);
    EXPECT_EQ(model.scene().detailLimit, 20000);
    EXPECT_EQ(model.defaults().integer(PreferenceKeys::mapGroupLimit), 20000);
    EXPECT_EQ(model.mapRevision(), revision + 2);
}

TEST_F(SettingsViewTest, StorageListsTheCrawlsAndDeletesTheOpenOne)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    for (const auto& session : model.sessions()) {
        if (session.id == test::newestShopCrawl) model.open(session);
    }
    // Opening finishes later, so both conditions are needed: a session must be present and the
    // opening must be over.
    ASSERT_TRUE(test::waitUntil([&] { return model.session() && !model.opening(); }));
    shell.settle();
    SettingsView view(model);
    view.setCurrentTab(4);
    test::showOffscreen(view);
    StorageSettings& tab = *view.storage();
    shell.settle();
    EXPECT_NE(tab.sizeText(), "\u2014");
    EXPECT_FALSE(tab.showsNoCrawls());
    SavedCrawlRows& rows = *tab.rows();
    ASSERT_EQ(rows.sessions().size(), 3u);
    EXPECT_EQ(rows.titleText(0), "shop.example");
    // Only the end of the line is compared, which leaves the part before the state open.
    EXPECT_TRUE(rows.detailText(0).endsWith(" \u00B7 completed"));
    EXPECT_EQ(rows.titleText(1), "www.blog.example");
    EXPECT_TRUE(rows.detailText(1).endsWith(" \u00B7 stopped"));
    EXPECT_TRUE(rows.deleteEnabled(0)); // open, but not running

    // Pressing delete removes nothing yet. The row's crawl is held as pending while the question
    // is open, and cancelling clears it.
    rows.pressDelete(0);
    ASSERT_NE(tab.question(), nullptr);
    EXPECT_EQ(tab.pending()->id, test::newestShopCrawl);
    EXPECT_EQ(tab.question()->title(), "Delete this crawl?");
    EXPECT_EQ(tab.question()->confirmButton()->text(), "&Delete shop.example");
    EXPECT_EQ(tab.question()->message(),
              "Its pages, links and issues are removed from this computer. This can\u2019t be undone.");
    tab.question()->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(tab.pending());
    EXPECT_EQ(model.sessions().size(), 3u);

    // The same row again, this time confirmed, which shows that a cancelled question does not
    // block the next one.
    rows.pressDelete(0);
    tab.question()->confirmButton()->click();
    // The deletion finishes after the click has returned, so the test waits for the shorter list
    // before it looks at the rest.
    ASSERT_TRUE(test::waitUntil([&] { return model.sessions().size() == 2; }));
    shell.settle();
    // The deleted crawl was the open one, so the model must let go of its session and lead to the
    // new crawl screen instead of showing data that is gone.
    EXPECT_FALSE(model.session());
    EXPECT_EQ(model.route().screen(), Route::Screen::newCrawl);
    EXPECT_EQ(rows.sessions().size(), 2u);

    tab.askToDeleteAll();
    EXPECT_EQ(tab.question()->title(), "Delete all crawl data?");
    EXPECT_EQ(tab.question()->confirmButton()->text(), "&Delete all");
    tab.question()->confirmButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return model.sessions().empty(); }));
    shell.settle();
    EXPECT_TRUE(tab.showsNoCrawls());
    EXPECT_FALSE(tab.deleteAllButton()->isEnabled());

    // A static function, so it can be checked with made-up paths: no path gives a dash; otherwise
    // the file name is dropped and the home folder in front becomes a tilde.
    EXPECT_EQ(StorageSettings::folderOf(std::nullopt, "/home/ann"), "\u2014");
    EXPECT_EQ(StorageSettings::folderOf("/home/ann/.local/share/Kelmar/crawls.sqlite", "/home/ann"),
              "~/.local/share/Kelmar");
}

TEST_F(SettingsViewTest, TheRunningCrawlCannotBeDeletedFromItsRow)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    model.setUrlInput("shop.example");
    model.start();
    // The row check needs a running crawl and its session id, and start() does not promise either
    // by the time it returns.
    ASSERT_TRUE(test::waitUntil([&] { return model.active(); }));
    shell.settle();
    SettingsView view(model);
    StorageSettings& tab = *view.storage();
    const auto& rows = tab.rows()->sessions();
    // Checks both sides at once: a row can be deleted exactly when it is not the running crawl's,
    // so the finished crawls beside it must stay deletable.
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        EXPECT_EQ(tab.rows()->deleteEnabled(row), rows[static_cast<std::size_t>(row)].id != model.session()->id);
    EXPECT_FALSE(tab.deleteAllButton()->isEnabled());
}

TEST_F(SettingsViewTest, PicturesOfTheFiveTabs)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlSettings settings;
    // Above the threshold of 8, so the picture of the crawling tab includes the speed warning.
    settings.requestsPerSecond = 9;
    // The last rule is left empty, so the custom tab is pictured with its invalid note beside two
    // complete rules.
    settings.customRules = {CustomRule("Google Analytics", CustomRule::Kind::contains, "www.googletagmanager.com/gtag"),
                            CustomRule("Author", CustomRule::Kind::extract, "meta[name=author]", "content"),
                            CustomRule("", CustomRule::Kind::lacks, "")};
    shell.model().setSettings(settings);
    // In tab order, since the tab's index picks the name used for the file, as in
    // "settings-map-dark".
    const char* names[] = {"general", "crawling", "custom", "map", "storage"};
    for (auto appearance : {Appearance::light, Appearance::dark}) {
        // Forced before the window is built, and each appearance gets a window of its own, so
        // nothing carries over from the previous one.
        Theme::instance().setForcedAppearance(appearance);
        SettingsWindow window(shell.model());
        window.present(nullptr);
        for (int tab = 0; tab < 5; ++tab) {
            window.view()->setCurrentTab(tab);
            // Leaves time for the tab to lay out and paint, then lets the model come to rest,
            // before the picture is taken.
            test::spin(30ms);
            shell.settle();
            EXPECT_TRUE(test::savePicture(
                window,
                QStringLiteral("settings-%1-%2").arg(names[tab], appearance == Appearance::light ? "light" : "dark")));
        }
    }
}

TEST_F(SettingsViewTest, TheGeneralTabHostsTheUpdatesSectionOfAReleaseInstall)
{
    // A per-user release install with a built-in key, whose checks go where nothing listens.
    test::TempDir folder;
    test::TestSigningKey key;
    const auto root = folder.path() / "kelmar";
    // The build number has to match the folder in setup.program below, which points into this
    // install.
    test::makeInstall(root, "212");
    ::setenv("KELMAR_UPDATE_FEED", "http://127.0.0.1:9/feed.xml", 1);
    UpdatesSetup setup;
    setup.publicKey = key.publicKeyBase64();
    setup.feedAddress = "https://kelmar.example/feed.xml";
    setup.tourEnabled = [] { return false; };
    setup.program = [root] { return root / "versions/212/bin/kelmar"; };
    setup.preferencesFile = QString::fromStdString((folder.path() / "config/Kelmar/updates.json").string());
    // Does nothing, so a request to quit cannot end the test process.
    setup.quit = [] {};
    Updates updates(setup);
    updates.start();
    // Without an available update service the section stays hidden, as the General test shows, and
    // the pictures would be of the wrong thing.
    ASSERT_TRUE(updates.isAvailable());

    test::ShellModel shell;
    for (auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        SettingsView view(shell.model(), updates);
        // The view is shown without its window here, so it is given the window's size by hand.
        view.setFixedSize(SettingsWindow::windowSize);
        test::showOffscreen(view);
        EXPECT_TRUE(view.general()->updatesSection()->isVisibleTo(&view));
        QScrollBar* bar = view.general()->form()->verticalScrollBar();
        // The section lies in the lower part of the form. The scroll range is known only once the
        // form has been laid out, hence after the view is shown.
        bar->setValue(bar->maximum());
        test::spin(30ms);
        EXPECT_TRUE(test::savePicture(
            view, QStringLiteral("settings-general-lower-%1").arg(appearance == Appearance::light ? "light" : "dark")));
    }
    ::unsetenv("KELMAR_UPDATE_FEED");
}

// A rule without a name or pattern says so in a sentence, which wraps in a narrow editor rather
// than being cut.
TEST_F(SettingsViewTest, TheRuleHintWrapsRatherThanBeingCut)
{
    for (const int width : {380, 520, 720}) {
        // Built on its own with no model: an empty name and pattern are all the hint needs to
        // appear.
        RuleEditor editor(CustomRule("", CustomRule::Kind::contains, ""));
        editor.resize(width, 200);
        test::showOffscreen(editor);
        QApplication::processEvents();
        const auto texts = editor.findChildren<StyledText*>();
        // Found by its wording among the editor's texts, so changing the sentence in the editor
        // means changing it here.
        const auto hint = std::find_if(texts.begin(), texts.end(), [](const StyledText* text) {
            return text->text() == QStringLiteral("Needs a name and a pattern");
        });
        // Has to stop the test, because the iterator is dereferenced next.
        ASSERT_NE(hint, texts.end());
        EXPECT_TRUE((*hint)->isVisible()) << width;
        // Being visible is not enough: a text cut to fit is visible too. The width is added to the
        // message to tell which of the three failed.
        EXPECT_FALSE((*hint)->shortened()) << width;
    }
}

} // namespace
} // namespace talvix
