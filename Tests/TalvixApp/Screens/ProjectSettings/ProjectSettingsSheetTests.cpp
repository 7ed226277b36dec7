/*
 * Drives the project settings sheet against a model filled with a few small crawls, and checks
 * which records reach the model and its store. The editing tests open the sheet by setting the
 * editing key on the model, then look it up inside the dialog that the presentations hold for that
 * field. What is typed or chosen stays in the sheet until Save, and `settle()` has to run before
 * the stored outcome is read. The tests for the count line and the screenshots build the sheet
 * directly from the model and a key, with no dialog around it.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/LogoWellTesting.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "Support/ImageFixtures.h"
#include "Support/TempDir.h"
#include "TalvixApp/Screens/Toolkit/ToolkitTesting.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/ProjectSettings/ProjectSettingsSheet.h"
#include "TalvixApp/Studio/ProjectAvatar.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Shell/WindowPresentations.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QDialog>
#include <QLineEdit>

namespace talvix {
namespace {

// Types `text` over what the field holds, as a user does.
void type(TextField* field, const QString& text)
{
    // With everything selected, the first key replaces the old text instead of adding to it.
    field->edit()->selectAll();
    // `keyClicks` with an empty string sends no key at all, so clearing the field takes a
    // Backspace on the selection.
    if (text.isEmpty()) QTest::keyClick(field->edit(), Qt::Key_Backspace);
    else QTest::keyClicks(field->edit(), text);
}

// Walks one key through three openings: a first save, a cancelled edit and a save with everything
// emptied. Each opening depends on the record the one before it left.
TEST(ProjectSettingsSheet, EditsACopyThatSaveStoresAndCancelDrops)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    QWidget window;
    WindowPresentations presentations(model, &window);

    // A key without a record starts empty; Save creates the record under the key.
    model.setEditingProject("shop.example");
    // The dialog is there as soon as the key is set, with no settling between. The sheet is looked
    // up again after each opening, because the earlier pointer belongs to a sheet that has closed.
    auto* sheet = presentations.dialogFor(ModelField::editingProject)->findChild<ProjectSettingsSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->info(), ProjectInfo("shop.example"));
    EXPECT_EQ(sheet->countLine(), "2 scans \u00B7 kept on this computer");
    EXPECT_TRUE(sheet->nameField()->text().isEmpty());
    type(sheet->nameField(), "  Acme Ltd ");
    sheet->notesBox()->editor()->setPlainText("Call before the audit.\nTwice.");
    ASSERT_TRUE(test::takeNow(*sheet->logoWell(), QByteArray::fromStdString(test::pngPicture(800, 400, false))));
    EXPECT_TRUE(sheet->avatar()->picture().has_value()); // shown before it is saved
    // Name, notes and logo are all changed by now, yet the model has no record: the edits live
    // only in the sheet's `info()`.
    EXPECT_TRUE(model.projects().empty());
    sheet->saveButton()->click();
    shell.settle();
    EXPECT_EQ(model.editingProject(), std::nullopt);
    // `auto` makes this a copy of the stored records, so `saved` below keeps its values while the
    // store changes and can serve as the reference for the cancelled edit.
    const auto stored = model.store()->projects();
    ASSERT_TRUE(stored.contains("shop.example"));
    const ProjectInfo& saved = stored.at("shop.example");
    EXPECT_EQ(saved.clientName, "  Acme Ltd "); // as typed
    EXPECT_EQ(saved.notes, "Call before the audit.\nTwice.");
    ASSERT_TRUE(saved.logoPNG);
    // The picture went in at 800 by 400 and is stored with its longer side at 512: 400 * 512 / 800
    // = 256, so the proportions are kept.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*saved.logoPNG)).size(), QSize(512, 256));
    EXPECT_EQ(model.projects().at("shop.example"), saved);
    test::spin(std::chrono::milliseconds(50));

    // Opened again it starts from the record; edits then Escape leave it as it was.
    model.setEditingProject("shop.example");
    sheet = presentations.dialogFor(ModelField::editingProject)->findChild<ProjectSettingsSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->nameField()->text(), "  Acme Ltd ");
    type(sheet->nameField(), "Someone else");
    // Removing the logo is an edit like the typing, so Escape has to bring back both the name and
    // the picture.
    sheet->logoWell()->remove();
    QTest::keyClick(sheet, Qt::Key_Escape);
    shell.settle();
    EXPECT_EQ(model.editingProject(), std::nullopt);
    // Model and store are compared separately, since an edit could leak into one and not the
    // other.
    EXPECT_EQ(model.projects().at("shop.example"), saved);
    EXPECT_EQ(model.store()->projects().at("shop.example"), saved);
    test::spin(std::chrono::milliseconds(50));

    // Emptied and saved, the record stays with empty texts and no logo.
    model.setEditingProject("shop.example");
    sheet = presentations.dialogFor(ModelField::editingProject)->findChild<ProjectSettingsSheet*>();
    type(sheet->nameField(), "");
    sheet->notesBox()->editor()->setPlainText("");
    sheet->logoWell()->remove();
    // Calls `save()` itself, where the first opening clicked the button.
    sheet->save();
    shell.settle();
    // Compares the whole record with a new one for the key. `at()` throws if the key is gone, so
    // this also proves that saving empty values does not delete the record.
    EXPECT_EQ(model.store()->projects().at("shop.example"), ProjectInfo("shop.example"));
}

// A picture still being read when Save is pressed is saved with the rest once it is in; the sheet
// says it is saving meanwhile. Return pressed right after choosing it is that Save. Escape meanwhile drops it with the rest, and a picture refused
// meanwhile keeps the sheet open with the reason, nothing saved.
TEST(ProjectSettingsSheet, SaveWaitsForTheLogoBeingRead)
{
    test::ShellModel shell(test::seedSmallCrawls);
    CrawlModel& model = shell.model();
    QWidget window;
    WindowPresentations presentations(model, &window);
    test::TempDir folder;
    const auto picture = folder.write("logo.png", test::pngPicture(800, 400, false));
    // Named like a picture but holding plain text, so it can be chosen and fails only when it is
    // read.
    const auto notes = folder.write("notes.png", "just some text");
    enum class Then { wait, escape };
    // One row for each way the wait can end: stored, dropped by Escape, or refused. Each row has
    // its own key, so none starts with a record left by another.
    const struct {
        std::string key;
        std::filesystem::path file;
        Then then;
        bool saved;
    } cases[] = {
        {"shop.example", picture, Then::wait, true},
        {"blog.example", picture, Then::escape, false},
        {"news.example", notes, Then::wait, false},
    };
    for (const auto& [key, file, then, saved] : cases) {
        SCOPED_TRACE(key);
        model.setEditingProject(key);
        auto* sheet = presentations.dialogFor(ModelField::editingProject)->findChild<ProjectSettingsSheet*>();
        ASSERT_TRUE(sheet);
        // The conversion does not finish until `held.finish()`, which keeps the sheet in its
        // waiting state for as long as the checks need. It has to be in place before a file is
        // chosen.
        test::HeldConversions held;
        sheet->logoWell()->setConversion(held.conversion());
        type(sheet->nameField(), "Acme Ltd");
        test::ChooserInPlace chooser;
        // The answer the chooser gives at once, in place of a user picking a file.
        chooser.chooser->answer = QString::fromStdString(file.string());
        // Back from the chooser the focus is on the button Space pressed; Return there is Save,
        // not the chooser again.
        StudioButton* choose = sheet->logoWell()->chooseButton();
        choose->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(choose, Qt::Key_Space);
        QTest::keyClick(choose, Qt::Key_Return);
        // Exactly one question: Space opened the chooser and Return did not open it again.
        EXPECT_EQ(chooser.chooser->asked.size(), 1u);
        EXPECT_EQ(model.editingProject(), key);
        EXPECT_EQ(sheet->saveButton()->face().title, "Saving\u2026");
        EXPECT_FALSE(model.projects().contains(key));
        // Escape comes before the conversion ends, so the picture arrives after the edit was
        // cancelled and must not bring the record back.
        if (then == Then::escape) QTest::keyClick(sheet, Qt::Key_Escape);
        held.finish();
        shell.settle();
        EXPECT_EQ(model.store()->projects().contains(key), saved);
        if (saved) {
            EXPECT_EQ(model.editingProject(), std::nullopt);
            const ProjectInfo stored = model.store()->projects().at(key);
            EXPECT_EQ(stored.clientName, "Acme Ltd");
            ASSERT_TRUE(stored.logoPNG);
            EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*stored.logoPNG)).size(), QSize(512, 256));
        } else if (then == Then::wait) {
            // The sheet is read again below, so the test stops here if it has closed. After Escape
            // the sheet is not touched any more.
            ASSERT_EQ(model.editingProject(), key);
            EXPECT_EQ(sheet->saveButton()->face().title, "Save");
            EXPECT_FALSE(sheet->logoWell()->refusal().isEmpty());
            // A refused picture leaves the sheet open, so it is closed here before the loop goes
            // on.
            model.setEditingProject(std::nullopt);
        }
        EXPECT_EQ(model.projects().contains(key), saved);
        test::spin(std::chrono::milliseconds(50));
    }
}

// The small crawls hold two scans of shop.example, and the one added here makes three. The other
// rows cover the singular "1 scan" and a key with no scans, which still gets a line.
TEST(ProjectSettingsSheet, CountsTheScansOfItsKey)
{
    test::ShellModel shell([](CrawlStore& store) {
        test::seedSmallCrawls(store);
        // Letter case, a leading "www." and the path are the same project.
        store.saveSession(test::storedCrawl("shop-3", "https://WWW.Shop.example/sale", 900));
    });
    const struct {
        std::string key;
        QString line;
    } cases[] = {
        {"shop.example", "3 scans \u00B7 kept on this computer"},
        {"blog.example", "1 scan \u00B7 kept on this computer"},
        {"none.example", "0 scans \u00B7 kept on this computer"},
    };
    // A temporary sheet per row is enough, as the count line can be read right after construction
    // without showing or settling.
    for (const auto& c : cases) EXPECT_EQ(ProjectSettingsSheet(shell.model(), c.key).countLine(), c.line) << c.key;
}

TEST(ProjectSettingsSheet, Screenshots)
{
    test::ShellModel shell(test::seedSmallCrawls);
    ProjectInfo info("shop.example");
    info.clientName = "Acme Ltd";
    info.notes = "Quarterly audit. Send the report to the marketing lead.";
    // Set on the record directly, so this picture does not pass through the logo well.
    info.logoPNG = test::pngPicture(300, 120, false);
    // Saved and settled before the sheet is built, because the sheet starts from the record its
    // key has at that time.
    shell.model().saveProject(info);
    shell.settle();
    ProjectSettingsSheet sheet(shell.model(), "shop.example");
    sheet.adjustSize();
    test::showOffscreen(sheet);
    test::captureBothAppearances(sheet, "project-settings-sheet");
    // No record was saved for this key, so the second pair of pictures shows the sheet as it looks
    // for a new project.
    ProjectSettingsSheet fresh(shell.model(), "blog.example");
    fresh.adjustSize();
    test::showOffscreen(fresh);
    test::captureBothAppearances(fresh, "project-settings-sheet-new");
}

} // namespace
} // namespace talvix
