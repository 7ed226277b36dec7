// kelmar-speedlab: one lab page load in a process of its own. The browser's proxy can only be
// set for a whole process, and the throttle must not slow the application's other web views,
// so each load gets this helper: it reads the request line on standard input, starts its own
// throttling link, points the browser at it, and writes one line per snapshot and then the
// capture or the failure on standard output. Standard input closing ends the load at once.
#include "TalvixApp/Web/SpeedLab/SpeedLabLoader.h"
#include "TalvixApp/Web/WebEngineProcess.h"

#include "TalvixCore/Analysis/Speed/SlowLink.h"
#include "TalvixCore/Analysis/Speed/SpeedLabMessage.h"
#include "TalvixCore/Foundation/Support/ClassicNumbers.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <string>
#include <unistd.h>

using namespace talvix;

namespace {

void writeLine(const std::string& line)
{
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t count = ::write(STDOUT_FILENO, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return; // the application has gone
        written += static_cast<std::size_t>(count);
    }
}

// The request line, read byte by byte so that nothing after it is taken from the pipe.
std::optional<std::string> readRequestLine()
{
    std::string line;
    char c = 0;
    while (line.size() < 64 * 1024) {
        const ssize_t count = ::read(STDIN_FILENO, &c, 1);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    const auto line = readRequestLine();
    if (!line) return 2;
    SpeedLabMessage::Request request;
    try {
        request = SpeedLabMessage::readRequest(*line);
    } catch (const std::exception& error) {
        writeLine(SpeedLabMessage::line(SpeedLabMessage::Failure{error.what()}));
        return 2;
    }

    SlowLink link(bitsPerSecond(request.device), roundTrip(request.device));
    std::uint16_t port = 0;
    try {
        port = link.start();
    } catch (const std::exception& error) {
        writeLine(SpeedLabMessage::line(SpeedLabMessage::Failure{error.what()}));
        return 2;
    }
    // Loopback is throttled too, and the sites see only the device's user agent, without the
    // engine's client hints. The engine reads these switches when it starts.
    const std::string flags = "--proxy-server=http://127.0.0.1:" + std::to_string(port) +
                              " --proxy-bypass-list=<-loopback> --disable-features=UserAgentClientHint";
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
    prepareWebEngineProcess();
    QApplication app(argc, argv);
    useClassicNumbers();

    SpeedLabLoader loader(request.device, link,
                          [](const SpeedLabMessage::Report& report) { writeLine(SpeedLabMessage::line(report)); });
    QObject::connect(&loader, &SpeedLabLoader::finished, &app, [] { QTimer::singleShot(0, qApp, &QApplication::quit); });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) return;
        if (count <= 0) { // closed: the application stopped the load
            input.setEnabled(false);
            loader.cancel();
        }
    });

    QTimer::singleShot(0, &loader, [&] { loader.run(QUrl(QString::fromStdString(request.url))); });
    return app.exec();
}
