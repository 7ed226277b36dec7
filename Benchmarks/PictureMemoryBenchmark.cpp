// Peak memory of one logo conversion, the call the logo picker makes, for pictures a few hundred
// kilobytes on disk that claim huge canvases. Each file is converted in a child process of its own,
// so that one file's peak cannot hide another's.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>

#include "Support/ImageFixtures.h"
#include "Support/Targets.h"
#include "TalvixApp/Screens/Common/LogoImage.h"

namespace {

using namespace talvix;
using Refusal = LogoImage::Converted::Refusal;

// A field of this process's status, in kilobytes.
long statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

struct Measured {
    long addedKilobytes = -1;
    int refusal = -1;
    int width = 0;
    int height = 0;
};

// Converts `bytes` in a child process: how far its resident memory rose above what it held
// before the call, and what the call gave.
Measured convertedInChild(const std::string& bytes)
{
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The peak starts again from what the child holds now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKilobytes("VmRSS");
        const auto converted = LogoImage::convert(QByteArray::fromStdString(bytes));
        Measured measured{statusKilobytes("VmHWM") - before, static_cast<int>(converted.refusal), 0, 0};
        if (converted.png) {
            const QImage logo = QImage::fromData(*converted.png, "PNG");
            measured.width = logo.width();
            measured.height = logo.height();
        }
        const ssize_t written = write(channel[1], &measured, sizeof measured);
        _exit(written == sizeof measured ? 0 : 1);
    }
    close(channel[1]);
    Measured measured;
    if (child < 0 || read(channel[0], &measured, sizeof measured) != sizeof measured) measured = {};
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return measured;
}

struct Picture {
    std::string name;
    std::function<std::string()> made;
    Refusal expected;
    double boundMB;
};

} // namespace

int main()
{
    // The refused pictures are judged from their header before any decoder holds a pixel: what is
    // left is reading two headers and the libraries' first use, a few megabytes; 64 MB keeps them
    // more than ten times below the 746 MB to 1 GB they took when decoded. The plain picture streams
    // through the shrink, which keeps about 2,048 of its 36 KB rows (74 MB); 128 MB bounds that
    // with the allocator's slack.
    const std::vector<Picture> pictures = {
        {"interlaced RGBA PNG 14000 x 14000", [] { return test::interlacedPNG(14000, 14000, 4, 8); }, Refusal::tooLarge,
         64},
        {"interlaced 16-bit grey PNG 20000 x 20000", [] { return test::interlacedPNG(20000, 20000, 1, 16); },
         Refusal::tooLarge, 64},
        {"progressive grey JPEG 19000 x 19000", [] { return test::progressiveGreyJPEG(19000, 19000); },
         Refusal::tooLarge, 64},
        {"plain RGB PNG 12000 x 9000", [] { return test::solidPNG(12000, 9000, 0x8E1C2D); }, Refusal::none, 128},
    };
    std::printf("load average %s\n", bench::loadAverage().c_str());
    std::vector<std::string> lines;
    for (const auto& picture : pictures) {
        const std::string bytes = picture.made();
        const Measured measured = convertedInChild(bytes);
        const double addedMB = static_cast<double>(measured.addedKilobytes) / 1024;
        const bool outcome = measured.refusal == static_cast<int>(picture.expected) &&
                             (picture.expected != Refusal::none || (measured.width == 512 && measured.height == 384));
        std::printf("  %s: %zu KB on disk, %s, peak +%.1f MB\n", picture.name.c_str(), bytes.size() / 1024,
                    measured.refusal == static_cast<int>(Refusal::tooLarge) ? "refused as too large"
                    : measured.refusal == static_cast<int>(Refusal::none)   ? "taken as a 512-pixel logo"
                                                                            : "refused as no picture",
                    addedMB);
        lines.push_back(bench::targetLine("peak memory of the logo of a " + picture.name, addedMB, "%.1f", "MB",
                                          bench::boundText("<=", picture.boundMB, "%.0f", "MB"),
                                          measured.addedKilobytes >= 0 && addedMB <= picture.boundMB && outcome));
    }
    for (const auto& line : lines)
        bench::printTarget(line);
    return 0;
}
