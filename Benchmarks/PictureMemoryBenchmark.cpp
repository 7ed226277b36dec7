// Peak memory of one decode of a picture from outside, for files a few hundred kilobytes on disk
// that claim huge canvases: the logo picker's conversion, and the bitmap decoder's shrink that it
// (and the speed lab) falls back on; and of the logo well given a picture Qt decodes whole twice
// in a row, which still holds one decode at a time. Each call runs in a fresh process of its own, so that one
// file's peak, or what an earlier call left in the allocator, cannot hide another's. An argument
// names the folder for the files.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "Support/BenchmarkArguments.h"
#include "Support/EventLoopWait.h"
#include "Support/ImageFixtures.h"
#include "Support/ScreenApplication.h"
#include "Support/Targets.h"
#include "TalvixApp/Screens/Common/LogoImage.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixCore/Foundation/Support/PictureCost.h"
#include "TalvixCore/Foundation/Support/PictureDecoder.h"

namespace {

using namespace talvix;

constexpr const char* childOption = "--decode";
// The logo picker's bound on pixels.
constexpr double logoPixels = 400'000'000;

// A field of this process's status, in kilobytes.
long statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// What one call gave: how far resident memory rose above what the process held just before it,
// and the sides of the picture it made (0 when it refused).
struct Measured {
    long addedKilobytes = -1;
    bool tooLarge = false;
    int width = 0;
    int height = 0;
};

// In the child: runs the call on the file and prints what it measured.
int decodeAndReport(int argc, char** argv, const std::string& call, const char* path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const QByteArray picture = QByteArray::fromStdString(bytes);
    // The well's window and its thread pool are there before the peak starts.
    std::unique_ptr<QApplication> application;
    std::unique_ptr<LogoWell> well;
    if (call == "well") {
        application = bench::screenApplication(argc, argv);
        well = std::make_unique<LogoWell>(QStringLiteral("Drop a logo"), QSize(150, 90));
    }
    // The peak starts again from what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKilobytes("VmRSS");
    std::optional<std::string> png;
    bool tooLarge = false;
    if (well) {
        // The second choice comes while the first is read, as a user changing their mind does.
        well->take(picture);
        well->take(picture);
        if (bench::waitFor([&] { return !well->converting(); }) && well->png()) png = well->png()->toStdString();
    } else if (call == "logo") {
        const auto converted = LogoImage::convert(picture);
        if (converted.png) png = converted.png->toStdString();
        tooLarge = converted.refusal == LogoImage::Converted::Refusal::tooLarge;
    } else {
        const auto shrunk = PictureDecoder::shrunkPNG(bytes, 512, logoPixels);
        png = shrunk.png;
        tooLarge = !png && shrunk.refusal == PictureDecoder::Refusal::tooLarge;
    }
    const long added = std::max(0L, statusKilobytes("VmHWM") - before);
    const auto made = png ? pictureCost(*png) : std::nullopt;
    std::printf("%ld %d %d %d\n", added, tooLarge ? 1 : 0, made ? static_cast<int>(made->width) : 0,
                made ? static_cast<int>(made->height) : 0);
    return 0;
}

Measured decodedInChild(const std::string& call, const std::filesystem::path& path)
{
    const std::string command =
        std::filesystem::read_symlink("/proc/self/exe").string() + " " + childOption + " " + call + " " + path.string();
    FILE* child = popen(command.c_str(), "r");
    Measured measured;
    if (!child) return measured;
    int tooLarge = 0;
    if (std::fscanf(child, "%ld %d %d %d", &measured.addedKilobytes, &tooLarge, &measured.width, &measured.height) != 4)
        measured = {};
    measured.tooLarge = tooLarge != 0;
    pclose(child);
    return measured;
}

struct Picture {
    std::string name;
    std::function<std::string()> made;
    bool refused;
    double boundMB;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == childOption) return decodeAndReport(argc, argv, argv[2], argv[3]);
    const std::filesystem::path folder = bench::baseFolder(argc, argv, "kelmar-picture-memory");
    std::filesystem::create_directories(folder);
    // The refused pictures are judged from their header before any decoder holds a pixel: what is
    // left is reading a header or two and the libraries' first use, a few megabytes; 64 MB keeps
    // them more than ten times below the 746 MB to 1.04 GB they took when decoded. The plain
    // picture streams: the bitmap decoder's shrink keeps a band of about 2,048 of its 36 KB rows
    // (74 MB), and 128 MB bounds that with the allocator's slack.
    const std::vector<Picture> pictures = {
        {"interlaced RGBA PNG 14000 x 14000", [] { return test::interlacedPNG(14000, 14000, 4, 8); }, true, 64},
        {"interlaced 16-bit grey PNG 20000 x 20000", [] { return test::interlacedPNG(20000, 20000, 1, 16); }, true, 64},
        {"progressive grey JPEG 19000 x 19000", [] { return test::progressiveGreyJPEG(19000, 19000); }, true, 64},
        {"plain RGB PNG 12000 x 9000", [] { return test::solidPNG(12000, 9000, 0x8E1C2D); }, false, 128},
    };
    const std::vector<std::pair<std::string, std::string>> calls = {{"logo", "logo conversion"},
                                                                    {"shrink", "bitmap decoder's shrink"}};
    std::printf("load average %s\n", bench::loadAverage().c_str());
    std::vector<std::string> lines;
    for (const auto& picture : pictures) {
        const auto path = folder / "picture";
        const std::string bytes = picture.made();
        std::ofstream(path, std::ios::binary) << bytes;
        for (const auto& [call, callName] : calls) {
            const Measured measured = decodedInChild(call, path);
            const double addedMB = static_cast<double>(measured.addedKilobytes) / 1024;
            const bool right = picture.refused ? measured.tooLarge : measured.width == 512 && measured.height == 384;
            const std::string outcome = measured.tooLarge    ? "refused as too large"
                                        : measured.width > 0 ? "made " + std::to_string(measured.width) + " x " +
                                                                   std::to_string(measured.height)
                                                             : "refused as no picture";
            std::printf("  %s, %zu KB on disk, %s: %s, peak +%.1f MB\n", picture.name.c_str(), bytes.size() / 1024,
                        callName.c_str(), outcome.c_str(), addedMB);
            lines.push_back(bench::targetLine(callName + " peak of the " + picture.name, addedMB, "%.1f", "MB",
                                              bench::boundText("<=", picture.boundMB, "%.0f", "MB"),
                                              measured.addedKilobytes >= 0 && addedMB <= picture.boundMB && right));
        }
    }
    {
        // A picture Qt decodes whole, as an interlaced one within the memory bound is: one reading
        // holds about 150 MB. A second choice read beside the first would add a second decode to
        // it; read after it, the two hold what one does, give or take the allocator's quarter.
        const auto path = folder / "picture";
        std::ofstream(path, std::ios::binary) << test::interlacedPNG(5000, 3750, 4, 8);
        const std::string name = "interlaced RGBA PNG 5000 x 3750";
        const auto made = [](const Measured& measured) { return measured.width == 512 && measured.height == 384; };
        const Measured one = decodedInChild("logo", path);
        const Measured two = decodedInChild("well", path);
        const double oneMB = static_cast<double>(one.addedKilobytes) / 1024;
        const double twoMB = static_cast<double>(two.addedKilobytes) / 1024;
        std::printf("  %s, logo conversion: peak +%.1f MB; logo well's two choices in a row: peak +%.1f MB\n",
                    name.c_str(), oneMB, twoMB);
        lines.push_back(bench::targetLine("logo conversion peak of the " + name, oneMB, "%.1f", "MB",
                                          bench::boundText("<=", pictureMemoryLimitMB, "%.0f", "MB"),
                                          one.addedKilobytes >= 0 && oneMB <= pictureMemoryLimitMB && made(one)));
        const double onePicture = 1.25 * oneMB;
        lines.push_back(bench::targetLine("logo well's two choices in a row peak of the " + name, twoMB, "%.1f", "MB",
                                          bench::boundText("<=", onePicture, "%.0f", "MB"),
                                          one.addedKilobytes > 0 && two.addedKilobytes >= 0 && twoMB <= onePicture &&
                                              made(two)));
    }
    std::filesystem::remove_all(folder);
    for (const auto& line : lines)
        bench::printTarget(line);
    return 0;
}
