/*
 * Runs the application binary as a child process whose home, configuration and data folders lie
 * under the test's root, and ends it with the Launch object.
 */
#include "TalvixApp/Shell/Support/AppLaunch.h"

#include <QProcessEnvironment>

namespace talvix::test {

Launch::Launch(const std::filesystem::path& root, const std::filesystem::path& runtime)
{
    // Starts from the test's own environment, and insert() replaces what it inherited.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    environment.insert("KELMAR_SANDBOX", QString::fromStdString((root / "data").string()));
    environment.insert("HOME", QString::fromStdString(root.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((root / "config").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((root / "share").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("TALVIX_MAP_BENCH_URL");
    environment.remove("TALVIX_TOUR_URL");
    environment.remove("TALVIX_TOUR_COPY");
    process.setProcessEnvironment(environment);
    process.start(TALVIX_APP_BINARY, {});
}

Launch::~Launch()
{
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    // Asked to quit first, then killed after 10 seconds; the second wait lets a killed process
    // finish before QProcess is destroyed.
    if (!process.waitForFinished(10000)) process.kill();
    process.waitForFinished(5000);
}

std::filesystem::path privateRuntime(const TempDir& root)
{
    const auto runtime = root.path() / "runtime";
    std::filesystem::create_directory(runtime);
    // The XDG rules want mode 0700 here, while create_directory() leaves the mode to the umask.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    return runtime;
}

} // namespace talvix::test
