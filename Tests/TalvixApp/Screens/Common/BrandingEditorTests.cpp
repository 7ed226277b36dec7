#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "Support/ImageFixtures.h"
#include "Support/TempDir.h"
#include "TalvixApp/Model/BoundedImageDecoder.h"
#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/Common/BrandingEditor.h"
#include "TalvixApp/Screens/Common/LogoImage.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Support/LogoWellTesting.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Screens/Toolkit/ToolkitTesting.h"
#include "TalvixApp/Studio/StudioButton.h"

namespace talvix {
namespace {

// A red picture of `size` in `format`.
QByteArray pictureOf(QSize size, const char* format = "PNG")
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pdfPage()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 500, 500), Qt::blue);
    }
    return bytes;
}

std::optional<QSize> convertedSize(const QByteArray& bytes)
{
    const auto png = LogoImage::png(bytes);
    if (!png) return std::nullopt;
    QImage image;
    if (!image.loadFromData(*png, "PNG")) return QSize();
    return image.size();
}

class BrandingEditorTest : public test::ScreensTest {};

TEST_F(BrandingEditorTest, AnyPictureBecomesAPngOfAtMost512)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="512">)"
                           R"(<rect width="1024" height="512" fill="#8E1C2D"/></svg>)";
    const std::vector<std::pair<QByteArray, std::optional<QSize>>> cases = {
        {pictureOf({2000, 1000}), QSize(512, 256)}, {pictureOf({300, 200}), QSize(300, 200)},
        {pictureOf({5000, 5}), QSize(512, 1)},      {svg, QSize(512, 256)},
        {"just some text", std::nullopt},       {{}, std::nullopt},
    };
    for (const auto& [bytes, size] : cases)
        EXPECT_EQ(convertedSize(bytes), size) << bytes.left(20).toStdString();
    const auto page = convertedSize(pdfPage());
    ASSERT_TRUE(page.has_value()) << "the PDF image plugin reads the first page";
    EXPECT_EQ(page->height(), 512);
}

TEST_F(BrandingEditorTest, EveryEditStoresTheWholeBranding)
{
    Preferences preferences;
    BrandingPreference::store(preferences, {"Acme", "", "", std::nullopt});
    BrandingEditor editor(preferences, false);
    EXPECT_EQ(editor.nameField()->text(), "Acme");
    EXPECT_FALSE(editor.logoWell()->removeButton()->isVisibleTo(&editor));
    EXPECT_EQ(editor.logoWell()->chooseButton()->face().title, "Choose Image\u2026");

    editor.websiteField()->edit()->setText("acme.example");
    emit editor.websiteField()->edit()->textEdited("acme.example");
    EXPECT_EQ(BrandingPreference::current(preferences).website, "acme.example");
    EXPECT_FALSE(test::takeNow(*editor.logoWell(), "not a picture"));
    EXPECT_TRUE(test::takeNow(*editor.logoWell(), pictureOf({40, 20})));
    ASSERT_TRUE(BrandingPreference::current(preferences).logoPNG);
    EXPECT_EQ(editor.logoWell()->chooseButton()->face().title, "Change\u2026");
    EXPECT_TRUE(editor.logoWell()->removeButton()->isVisibleTo(&editor));

    BrandingEditor later(preferences, true); // starts from what is stored
    EXPECT_EQ(later.branding(), BrandingPreference::current(preferences));
    editor.logoWell()->removeButton()->click();
    EXPECT_EQ(BrandingPreference::current(preferences), (ReportBranding{"Acme", "acme.example", "", std::nullopt}));
}

// A file that holds no picture (a text file named .png) is refused with a message naming it, in
// place of the help line, and the logo stays as it was; a picture or Remove clears the message.
TEST_F(BrandingEditorTest, AFileThatIsNoPictureIsRefusedWithAMessage)
{
    test::TempDir folder;
    const auto notes = folder.write("notes.png", "just some text");
    const auto logo = folder.write("logo.png", pictureOf({40, 20}).toStdString());
    LogoWell well(QStringLiteral("Drop a logo"), QSize(150, 90));
    ASSERT_TRUE(test::takeNow(well, pictureOf({30, 30})));
    const auto before = well.png();
    test::ChooserInPlace chooser;
    chooser.chooser->answer = QString::fromStdString(notes.string());
    test::chooseNow(well);
    EXPECT_EQ(well.png(), before);
    EXPECT_EQ(well.refusal(),
              "\u201Cnotes.png\u201D isn\u2019t a picture Kelmar can read. Try a PNG, JPEG, SVG or PDF file.");
    chooser.chooser->answer = QString::fromStdString(logo.string());
    test::chooseNow(well);
    EXPECT_NE(well.png(), before);
    EXPECT_TRUE(well.refusal().isEmpty());
}

// A picture larger than Qt may decode whole (its 256 MB allocation limit) is shrunk while it is
// read and taken, and one Qt decodes whole within it is taken however large its file: 16 bits a
// sample, interlaced and uncompressed, 67 MB on disk. Refused as too large are only a canvas
// beyond the pixel bound and one a decoder would hold whole beyond 256 MB: a progressive JPEG's
// coefficients, though Qt would decode it at an eighth. A file that is no picture, or a damaged
// one, keeps its own words.
TEST_F(BrandingEditorTest, AHugePictureIsShrunkAsItIsReadAndOnlyTheVastOneIsRefused)
{
    test::TempDir folder;
    const std::string huge = test::solidPNG(12000, 9000, 0x8E1C2D);
    const struct {
        const char* name;
        std::string bytes;
        std::optional<QSize> size;
        QString refusal;
        QColor colour = QColor(0x8E, 0x1C, 0x2D);
    } cases[] = {
        {"huge.png", huge, QSize(512, 384), {}},
        {"deep.png", test::interlacedPNG(3400, 3300, 3, 16, true), QSize(512, 497), {}, Qt::black},
        {"large.png", test::solidPNG(6000, 4000, 0x8E1C2D), QSize(512, 341), {}},
        {"vast.png", test::solidPNG(40000, 40000, 0x8E1C2D, 1), std::nullopt,
         QStringLiteral("\u201Cvast.png\u201D is too large a picture for Kelmar to read. Try a smaller copy of it.")},
        {"notes.png", "just some text", std::nullopt,
         QStringLiteral(
             "\u201Cnotes.png\u201D isn\u2019t a picture Kelmar can read. Try a PNG, JPEG, SVG or PDF file.")},
        {"scan.jpg", test::progressiveGreyJPEG(19000, 19000), std::nullopt,
         QStringLiteral("\u201Cscan.jpg\u201D is too large a picture for Kelmar to read. Try a smaller copy of it.")},
        {"cut.png", huge.substr(0, huge.size() / 2), std::nullopt,
         QStringLiteral("\u201Ccut.png\u201D isn\u2019t a picture Kelmar can read. Try a PNG, JPEG, SVG or PDF file.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogoWell well(QStringLiteral("Drop a logo"), QSize(150, 90));
        test::ChooserInPlace chooser;
        chooser.chooser->answer = QString::fromStdString(folder.write(c.name, c.bytes).string());
        test::chooseNow(well);
        EXPECT_EQ(well.refusal(), c.refusal);
        ASSERT_EQ(well.png().has_value(), c.size.has_value());
        if (!c.size) continue;
        QImage logo;
        ASSERT_TRUE(logo.loadFromData(*well.png(), "PNG"));
        EXPECT_EQ(logo.size(), *c.size);
        EXPECT_EQ(logo.pixelColor(logo.width() / 2, logo.height() / 2), c.colour);
    }
}

// Qt keeps one allocation limit for every reader of the process: a decode with a small bound must
// not impose it on the ones running beside it with larger bounds, which would then call a picture
// no picture. Run over and over at once, each keeps the verdict of its own bound. A bitmap only Qt
// reads shows it: 1,600 × 1,600 decodes to 10 MB.
TEST_F(BrandingEditorTest, DecodesWithDifferentBoundsRunningAtOnceKeepTheirOwnVerdicts)
{
    const QByteArray bitmap = pictureOf({1600, 1600}, "BMP");
    const struct {
        const char* name;
        std::function<bool()> decodes;
        bool expected;
    } decoders[] = {
        {"the logo conversion", [&] { return LogoImage::png(bitmap).has_value(); }, true},
        {"a decode within 16 MB", [&] { return decodeImage(bitmap, 16).has_value(); }, true},
        {"a decode within 8 MB", [&] { return decodeImage(bitmap, 8).has_value(); }, false},
    };
    constexpr int rounds = 12;
    std::atomic<int> running = std::size(decoders);
    std::vector<int> wrong(std::size(decoders), 0);
    std::vector<std::thread> threads;
    for (std::size_t index = 0; index < std::size(decoders); ++index)
        threads.emplace_back([&, index] {
            // The quick refusal goes on until the others are done, to be beside every one of them.
            for (int round = 0; round < rounds || (index == 2 && running > 1); ++round)
                if (decoders[index].decodes() != decoders[index].expected) ++wrong[index];
            --running;
        });
    for (auto& thread : threads) thread.join();
    for (std::size_t index = 0; index < std::size(decoders); ++index)
        EXPECT_EQ(wrong[index], 0) << decoders[index].name;
}

} // namespace
} // namespace talvix
