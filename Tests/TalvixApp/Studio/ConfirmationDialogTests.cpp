/*
 * Puts destructive questions to the confirmation dialog and answers them with the keyboard: Return
 * has to end in Cancel wherever the focus is, and only the button's own mnemonic confirms. The key
 * tests need an active window, so they go through present(), while the tests of the look draw the
 * dialog offscreen. Those force an appearance on the shared theme before they build the dialog,
 * then check palettes and pixels.
 */
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/DeleteConfirmation.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include "StudioTesting.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace talvix {
namespace {

using test::outputFolder;

class ConfirmationDialogTest : public test::StudioTest {
protected:
    // Shown as a window that has the keyboard, as the user sees it.
    static void present(QDialog& dialog)
    {
        // Focus and shortcuts work only in the active window, hence the wait. A failed assertion
        // in here leaves this helper alone; the test that called it goes on.
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

// Every destructive question of the window: deleting crawls, deleting a project, replacing the
// running crawl by a new one.
struct Question {
    // destructive is the label as given to the dialog, mnemonic the text the button should end up
    // with, and key the letter that presses it together with Alt.
    QString title;
    QString destructive;
    QString mnemonic;
    Qt::Key key;
};
// In a button's text & marks the letter after it, and a real ampersand has to be doubled. So
// "R&D.example" must come out as "R&&D.example", or D would become a mnemonic and the ampersand
// would vanish.
const Question questions[] = {
    {"Delete the scan of shop.example?", DeleteConfirmation::crawlsButton(1, QLocale()), "&Delete Crawl", Qt::Key_D},
    {"Delete the shop.example project?", DeleteConfirmation::projectButton(), "&Delete Project and All Its Scans",
     Qt::Key_D},
    {"Stop crawling shop.example?", "Stop and crawl R&D.example", "&Stop and crawl R&&D.example", Qt::Key_S},
};

TEST_F(ConfirmationDialogTest, ReturnNeverConfirmsADestructiveQuestion)
{
    for (const auto& question : questions) {
        SCOPED_TRACE(question.title.toStdString());
        ConfirmationDialog dialog(question.title, QStringLiteral("This can\u2019t be undone."), question.destructive,
                                  nullptr);
        present(dialog);
        EXPECT_TRUE(dialog.cancelButton()->isDefault());
        // A push button with autoDefault becomes the dialog's default while it has the focus, and
        // Return would then press it.
        EXPECT_FALSE(dialog.confirmButton()->autoDefault());
        EXPECT_EQ(QApplication::focusWidget(), dialog.cancelButton());
        QTest::keyClick(dialog.cancelButton(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // Rejected is also the result of a dialog nobody has answered, so it takes the closed
        // window to show that Return did press Cancel.
        EXPECT_FALSE(dialog.isVisible());

        // Focus moved to the destructive button still leaves Return to the safe answer.
        present(dialog);
        // The first Return closed the dialog, so it was shown again; this time the key goes to the
        // destructive button itself.
        dialog.confirmButton()->setFocus();
        QTest::keyClick(dialog.confirmButton(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST_F(ConfirmationDialogTest, TheDestructiveButtonIsCriticalAndHasItsOwnMnemonic)
{
    for (const auto& question : questions) {
        SCOPED_TRACE(question.title.toStdString());
        ConfirmationDialog dialog(question.title, QString(), question.destructive, nullptr);
        EXPECT_EQ(dialog.confirmButton()->text(), question.mnemonic);
        EXPECT_EQ(dialog.confirmButton()->palette().color(QPalette::ButtonText),
                  Studio::critical.resolve(Appearance::light));
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        // This hint switches off the title bar's default set of buttons, so that minimize and
        // maximize can stay away.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        present(dialog);
        // The key goes to the dialog, not to the button, so the shortcut has to find its button by
        // itself.
        QTest::keyClick(&dialog, question.key, Qt::AltModifier);
        // A mnemonic presses the button visibly first.
        EXPECT_TRUE(test::waitFor([&] { return dialog.result() == QDialog::Accepted; }));
    }
}

TEST_F(ConfirmationDialogTest, IsPicturedInBothLooks)
{
    // mkpath also succeeds when the folder is already there; without the folder the pictures could
    // not be saved.
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        ConfirmationDialog dialog(questions[0].title, DeleteConfirmation::crawlsMessage(), questions[0].destructive,
                                  nullptr);
        test::showOffscreen(dialog);
        const QString file = QDir(outputFolder())
                                 .filePath(QStringLiteral("delete-crawl-confirmation-%1.png")
                                               .arg(appearance == Appearance::dark ? "dark" : "light"));
        EXPECT_TRUE(test::grabbed(dialog).save(file, "PNG"));
        EXPECT_EQ(dialog.confirmButton()->palette().color(QPalette::ButtonText), Studio::critical.resolve(appearance));
    }
}

// A desktop theme that gives labels and push buttons light palettes of their own does not keep
// the box light once the window is dark.
TEST_F(ConfirmationDialogTest, FollowsTheDarkLookOverTheDesktopsOwnPalettes)
{
    // The order makes the case: light palettes are set for the label and button classes first, and
    // only then does the theme turn dark. A palette set for a class goes before the application's
    // general one, so the dialog must give its own children the dark colours.
    Theme::instance().setForcedAppearance(Appearance::light);
    const QPalette desktop = Theme::widgetPalette(Appearance::light);
    QApplication::setPalette(desktop, "QLabel");
    QApplication::setPalette(desktop, "QAbstractButton");
    Theme::instance().setForcedAppearance(Appearance::dark);
    ConfirmationDialog dialog(questions[0].title, DeleteConfirmation::crawlsMessage(), questions[0].destructive, nullptr);
    test::showOffscreen(dialog);
    const QColor text = Studio::ink.resolve(Appearance::dark);
    const auto* title = dialog.findChild<QLabel*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), text);
    EXPECT_LT(dialog.cancelButton()->palette().color(QPalette::Button).lightness(), 128);
    // A pixel close to the corner shows the dialog's own background, away from its texts and
    // buttons.
    EXPECT_LT(test::grabbed(dialog).pixelColor(4, 4).lightness(), 128);
    Theme::instance().setForcedAppearance(std::nullopt);
}

} // namespace
} // namespace talvix
