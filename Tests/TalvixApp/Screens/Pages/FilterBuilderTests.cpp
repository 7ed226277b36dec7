/*
 * Exercises the panel that builds page filters, and the strip that shows a filter as pills,
 * through their own widgets: keys are typed, pickers and menu entries chosen, and the resulting
 * filter, texts and stored preferences compared. The fixture makes one panel per call and records
 * the last filter it announced, so a test can check both what the panel holds and what it told
 * others. Saved filters pass through the fixture's preferences.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/Pages/FilterBuilder.h"
#include "TalvixApp/Screens/Pages/FilterPill.h"
#include "TalvixApp/Screens/Pages/FilterStrip.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/StudioButton.h"

namespace talvix {
namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;

// Shared helpers and state. `reported` stays empty until the panel announces a change, so a test
// can tell that from a filter that happens to be unchanged.
class FilterBuilderTest : public test::ScreensTest {
protected:
    FilterBuilder& builder(PageFilter filter = {}, std::int64_t matching = 1234)
    {
        // A second call replaces the panel, and a reference from the first call is then no longer
        // valid.
        builder_ = std::make_unique<FilterBuilder>(std::move(filter), std::vector<std::string>{"Missing title"},
                                                   std::vector<std::string>{"Product", "FAQPage"}, matching,
                                                   preferences);
        QObject::connect(builder_.get(), &FilterBuilder::filterChanged, [this](const PageFilter& f) { reported = f; });
        test::showOffscreen(*builder_);
        return *builder_;
    }
    static QStringList titles(const QMenu& menu)
    {
        // Separators appear as "—", so one list comparison checks the grouping of a menu along
        // with its entries.
        QStringList names;
        for (const QAction* action : menu.actions())
            names << (action->isSeparator() ? QStringLiteral("—") : action->text());
        return names;
    }
    static void choose(QComboBox& picker, const QString& item)
    {
        const int index = picker.findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        picker.setCurrentIndex(index);
        // Qt emits `activated` only for a choice made by the user, not for `setCurrentIndex`, so
        // it is sent by hand.
        emit picker.activated(index);
    }
    static double opacity(QWidget* row)
    {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
        // A row without an effect is drawn at full strength, so it counts as 1.0.
        return effect ? effect->opacity() : 1.0;
    }

    // Declared before the panel that was built with it, so it is destroyed after the panel.
    Preferences preferences;
    std::unique_ptr<FilterBuilder> builder_;
    std::optional<PageFilter> reported;
};

TEST_F(FilterBuilderTest, OpensOnOneIncompleteResponseRule)
{
    auto& panel = builder();
    // The panel was given a filter without rules and adds one itself.
    ASSERT_EQ(panel.filter().rules.size(), 1u);
    EXPECT_EQ(panel.fieldPicker(0)->currentText(), QStringLiteral("Response time"));
    EXPECT_EQ(panel.conditionPicker(0)->currentText(), QStringLiteral(">"));
    EXPECT_EQ(panel.valueBox(0)->text(), QString());
    // Nothing in the box reads as a value: not a grey "0", and the count says the rule waits.
    EXPECT_EQ(panel.valueBox(0)->placeholderText(), QStringLiteral("number"));
    EXPECT_EQ(opacity(panel.ruleRow(0)), 0.75);
    EXPECT_EQ(panel.countText(), QStringLiteral("1 rule without a value isn\u2019t applied"));
    // The choice between all and any means nothing for a single rule; a second one brings the row
    // up.
    EXPECT_FALSE(panel.matchRow()->isVisibleTo(&panel));
    const QMenu* menu = panel.savedMenu();
    // The first six entries are the starters; what is left is the separator and the save entry.
    EXPECT_EQ(titles(*menu).mid(6), (QStringList{"—", "Save Current Filter\u2026"})) << "no Delete without filters of one's own";
    EXPECT_FALSE(menu->actions().last()->isEnabled());
}

TEST_F(FilterBuilderTest, TypingChoosingAndCounting)
{
    // A count of 1 checks the singular wording; 1234 later checks the plural and the thousands
    // separator.
    auto& panel = builder({}, 1);
    QTest::keyClicks(panel.valueBox(0), QStringLiteral("800"));
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->rules[0].value, "800");
    EXPECT_EQ(opacity(panel.ruleRow(0)), 1.0);
    EXPECT_EQ(panel.countText(), QStringLiteral("1 page matches"));
    panel.setMatching(1234);
    EXPECT_EQ(panel.countText(), QStringLiteral("1,234 pages match"));
    choose(*panel.conditionPicker(0), QStringLiteral("between"));
    EXPECT_EQ(panel.filter().rules[0].value, "800") << "a new condition keeps the value";
    ASSERT_NE(panel.valueBox(0, 1), nullptr);
    // "between" needs two bounds: 800 was carried over from the old condition, but the upper one
    // is still empty.
    EXPECT_FALSE(panel.filter().rules[0].isComplete());
    QTest::keyClicks(panel.valueBox(0, 1), QStringLiteral("1200"));
    EXPECT_TRUE(panel.filter().rules[0].isComplete());
    const UUID before = panel.filter().rules[0].id;
    choose(*panel.fieldPicker(0), QStringLiteral("Indexability"));
    // A new field replaces the whole rule, identity included, so the old 800 cannot linger as a
    // value for a field it does not suit.
    EXPECT_NE(panel.filter().rules[0].id, before);
    EXPECT_EQ(panel.filter().rules[0].value, "");
    ASSERT_NE(panel.choicePicker(0), nullptr);
    EXPECT_EQ(panel.choicePicker(0)->itemText(0), QStringLiteral("Choose\u2026"));
    // The "Choose…" entry and six real choices.
    EXPECT_EQ(panel.choicePicker(0)->count(), 7);
    EXPECT_EQ(panel.conditionPicker(0)->count(), 2);
    choose(*panel.choicePicker(0), QStringLiteral("Not 2xx"));
    EXPECT_EQ(panel.filter().rules[0].value, "Not 2xx");
    panel.addButton()->click();
    EXPECT_TRUE(panel.matchRow()->isVisibleTo(&panel)) << "two rules, one incomplete";
    panel.clearButton()->click();
    EXPECT_TRUE(panel.filter().rules.empty()) << "no rule is added until the builder shows again";
    EXPECT_FALSE(panel.clearButton()->isVisibleTo(&panel));
}

TEST_F(FilterBuilderTest, SavingAndDeletingOnesOwnFiltersKeepsTheStarters)
{
    PageFilter filter;
    // The second rule has no value on purpose: saving and applying must keep incomplete rules and
    // the match mode, which the comparisons below check.
    filter.rules = {PageFilter::Rule(Field::response, Op::gt, "800"), PageFilter::Rule(Field::words, Op::lt, "")};
    filter.matchAll = false;
    auto& panel = builder(filter);
    QStringList starters;
    for (const auto& starter : SavedFilters::starters())
        starters << QString::fromStdString(starter.name);
    EXPECT_EQ(titles(*panel.savedMenu()), (starters + QStringList{"—", "Save Current Filter\u2026"}));
    // Six starters take indexes 0 to 5 and the separator 6, so 7 is the save entry.
    panel.savedMenu()->actions()[7]->trigger();
    ASSERT_TRUE(panel.naming());
    EXPECT_FALSE(panel.saveButton()->isEnabled());
    panel.setName(QStringLiteral("  \t"));
    panel.saveCurrent();
    EXPECT_TRUE(panel.naming()) << "a blank name saves nothing";
    panel.setName(QStringLiteral(" Slow ones "));
    EXPECT_TRUE(panel.saveButton()->isEnabled());
    panel.saveCurrent();
    EXPECT_FALSE(panel.naming());
    ASSERT_EQ(panel.saved().entries.size(), 1u);
    // The spaces around the typed name are trimmed.
    EXPECT_EQ(panel.saved().entries[0].name, "Slow ones");
    EXPECT_EQ(panel.saved().entries[0].filter, filter);
    const auto stored = SavedFilters::decode(preferences.data(PreferenceKeys::savedPageFilters)->toStdString());
    EXPECT_EQ(stored.entries, panel.saved().entries) << "only the user's own filter is stored";
    // The menu is asked for again after each change, since its entries follow the saved filters.
    QMenu* menu = panel.savedMenu();
    EXPECT_EQ(titles(*menu),
              (QStringList{"Slow ones", "—"} + starters + QStringList{"—", "Save Current Filter\u2026", "Delete"}));
    EXPECT_EQ(titles(*menu->actions().last()->menu()), QStringList{"Slow ones"}) << "the starters cannot go";
    menu->actions().last()->menu()->actions()[0]->trigger();
    EXPECT_TRUE(panel.saved().entries.empty());
    // Deleting the last filter leaves an empty list under the key, and the key itself stays.
    EXPECT_EQ(preferences.data(PreferenceKeys::savedPageFilters), QByteArray("[]"));
    EXPECT_EQ(titles(*panel.savedMenu()), (starters + QStringList{"—", "Save Current Filter\u2026"}))
        << "the starters are offered again as before";
    // A starter applies like any saved filter.
    panel.savedMenu()->actions()[0]->trigger();
    EXPECT_EQ(panel.filter(), SavedFilters::starters()[0].filter);
    // Applying an entry brings back its incomplete rules and match mode.
    panel.applySaved(SavedFilter{UUID::random(), "x", filter});
    EXPECT_EQ(panel.filter(), filter);
    EXPECT_EQ(reported, filter);
}

TEST_F(FilterBuilderTest, Screenshot)
{
    PageFilter filter;
    // One picture covers three kinds of rule: one with a value, one whose condition needs none,
    // and one still waiting for its value.
    filter.rules = {PageFilter::Rule(Field::response, Op::gt, "300"), PageFilter::Rule(Field::indexable, Op::yes, ""),
                    PageFilter::Rule(Field::words, Op::lt, "")};
    auto& panel = builder(filter, 418);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        // Lets the panel take on the new appearance before it is grabbed.
        QApplication::processEvents();
        const char* named = std::getenv("TALVIX_TEST_OUTPUT_DIR");
        // A variable that is set but empty falls back to the compiled-in folder.
        const std::string folder = named && *named ? named : TALVIX_TEST_OUTPUT_DIR;
        const std::string path =
            folder + "/filter-builder-" + (appearance == Appearance::light ? "light" : "dark") + ".png";
        EXPECT_TRUE(panel.grab().save(QString::fromStdString(path), "PNG"));
    }
}

// The strip's field menu stays shorter than the smallest window, in one column: a menu per group
// of fields, each short enough too, and the custom rules in one of their own.
TEST_F(FilterBuilderTest, TheFieldMenuFitsTheSmallestWindow)
{
    FilterStrip strip(preferences);
    // The two custom rules are there so that the menu has something to put in its "Custom rules"
    // group.
    strip.setChoices({"Missing title"}, {"Product"},
                     {CustomRule("Mentions carver", CustomRule::Kind::contains, "carver"),
                      CustomRule("Price", CustomRule::Kind::extract, ".price")});
    PageFilter filter;
    filter.rules = {PageFilter::Rule(Field::title, Op::contains, "")};
    strip.setFilter(filter);
    ASSERT_EQ(strip.pills().size(), 1u);
    QMenu* menu = strip.pills().front()->fieldMenu()->menu();
    EXPECT_EQ(titles(*menu), (QStringList{"Text", "Numbers", "Yes or no", "Lists", "Custom rules"}));
    constexpr int smallestWindow = 720;
    EXPECT_LT(menu->sizeHint().height(), smallestWindow);
    int fields = 0;
    for (const QAction* group : menu->actions()) {
        // Each top entry has to be a group; a bare field here would have no menu to measure or
        // count.
        ASSERT_NE(group->menu(), nullptr) << group->text().toStdString();
        EXPECT_LT(group->menu()->sizeHint().height(), smallestWindow) << group->text().toStdString();
        fields += static_cast<int>(group->menu()->actions().size());
    }
    // Guards against a menu that fits only because fields went missing from it.
    EXPECT_GT(fields, 30);
    // Choosing a field from its group still replaces the rule.
    menu->actions()[1]->menu()->actions()[1]->trigger();
    EXPECT_EQ(strip.filter().rules.front().field, Field::depth);
}

} // namespace
} // namespace talvix
