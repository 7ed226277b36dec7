/*
 * Runs one lab load by starting a helper process, writing it one request line and turning the
 * lines it prints back into live pictures and a final outcome. `run` connects the process's
 * signals; its output goes through `readLines`, while a failed start and the process's end lead to
 * `finish` as well, where the first outcome wins. Snapshots gather in `capture_` until the closing
 * capture line takes them over. State isn't reset between runs, so a loader serves one load.
 */
#include "TalvixApp/Web/SpeedLab/HelperSpeedLoader.h"

#include "TalvixCore/Analysis/Speed/SpeedLabMessage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

namespace talvix {

namespace {

const std::string stoppedWorking = "The page stopped working while it loaded.";

// Ends a helper that is no longer wanted: its input closes, and if it has not gone 2 s later it
// is killed. It deletes itself with the process.
void retire(std::unique_ptr<QProcess> process)
{
    // A helper that has already ended is destroyed right here with `process`. A running one is
    // released instead, because the destructor of QProcess kills the process and blocks until it
    // has gone.
    if (!process || process->state() == QProcess::NotRunning) return;
    QProcess* helper = process.release();
    // Cuts the signals to the loader, which is being destroyed. It has to come before `finished`
    // is connected below, or it would remove that connection too.
    helper->disconnect();
    helper->setParent(QCoreApplication::instance());
    QObject::connect(helper, &QProcess::finished, helper, &QObject::deleteLater);
    // With the helper as context, the timer lapses once the helper has deleted itself.
    QTimer::singleShot(HelperSpeedLoader::killAfterMilliseconds, helper, [helper] {
        if (helper->state() != QProcess::NotRunning) helper->kill();
    });
    helper->closeWriteChannel();
}

} // namespace

HelperSpeedLoader::HelperSpeedLoader(QString program, SpeedDevice device, QObject* parent)
    : QObject(parent), program_(std::move(program)), device_(device)
{
}

HelperSpeedLoader::~HelperSpeedLoader()
{
    retire(std::move(process_));
}

QString HelperSpeedLoader::program()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString installed = folder + QStringLiteral("/" KELMAR_SPEEDLAB_DIR "/kelmar-speedlab");
    // The fallback path isn't checked: a helper missing there as well shows up as FailedToStart in
    // `run`.
    if (QFileInfo(installed).isExecutable()) return installed;
    return folder + QStringLiteral("/kelmar-speedlab");
}

SpeedLoaderFactory HelperSpeedLoader::factory(QString program)
{
    return [program](SpeedDevice device) { return std::make_unique<HelperSpeedLoader>(program, device); };
}

void HelperSpeedLoader::run(const std::string& address, Frame frame, Done done)
{
    frame_ = std::move(frame);
    done_ = std::move(done);
    process_ = std::make_unique<QProcess>();
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_->setProcessEnvironment(environment);
    process_->setStandardErrorFile(QProcess::nullDevice());
    connect(process_.get(), &QProcess::readyReadStandardOutput, this, &HelperSpeedLoader::readLines);
    connect(process_.get(), &QProcess::finished, this, &HelperSpeedLoader::exited);
    connect(process_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A crash also raises `finished`, so `exited` answers for it. A helper that never started
        // raises no `finished` and has to be reported here.
        if (error != QProcess::FailedToStart) return;
        finish(Outcome<SpeedLoad>::failure("The page speed helper could not start: " +
                                           process_->errorString().toStdString() + "."));
    });
    process_->start(program_, {});
    const std::string request = SpeedLabMessage::line(SpeedLabMessage::Request{address, device_});
    // QProcess buffers this until the helper is up. The write channel stays open afterwards,
    // because the helper takes its closing as the order to stop.
    process_->write(request.data(), static_cast<qint64>(request.size()));
}

void HelperSpeedLoader::readLines()
{
    // A partly received line stays in the buffer until its newline arrives, and lines after the
    // outcome are left unread.
    while (!finished_ && process_ && process_->canReadLine()) {
        const QByteArray line = process_->readLine();
        SpeedLabMessage::Report report;
        try {
            report = SpeedLabMessage::readReport(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
        } catch (const std::exception&) {
            continue; // not one of the helper's lines
        }
        if (auto* snapshot = std::get_if<SpeedCapture::Snapshot>(&report)) {
            // Decoded before the snapshot is moved away below. A picture that can't be decoded
            // isn't shown, but its snapshot still joins the capture.
            QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(snapshot->jpeg.data()),
                                              static_cast<int>(snapshot->jpeg.size()), "JPEG");
            capture_.snapshots.push_back(std::move(*snapshot));
            if (!picture.isNull() && frame_) {
                picture.setDevicePixelRatio(2);
                frame_(std::move(picture));
            }
        } else if (auto* capture = std::get_if<SpeedCapture>(&report)) {
            // The helper sends the capture without its pictures, so those gathered so far are
            // attached before the load is read from it.
            capture->snapshots = std::move(capture_.snapshots);
            try {
                finish(Outcome<SpeedLoad>::success(SpeedLoad::read(*capture)));
            } catch (...) {
                finish(Outcome<SpeedLoad>::failure(userText(std::current_exception())));
            }
        } else {
            finish(Outcome<SpeedLoad>::failure(std::get<SpeedLabMessage::Failure>(report).text));
        }
    }
}

void HelperSpeedLoader::exited()
{
    // Output may still be buffered when the process ends. If it holds the capture, that outcome
    // stands and the failure below is ignored.
    readLines();
    finish(Outcome<SpeedLoad>::failure(stoppedWorking));
}

void HelperSpeedLoader::finish(Outcome<SpeedLoad> outcome)
{
    if (finished_) return;
    finished_ = true;
    // The answer leaves in a turn of its own: the receiver may destroy this loader.
    auto answer = std::make_shared<Outcome<SpeedLoad>>(std::move(outcome));
    // The loader is the timer's context, so destroying it before that turn means `done_` isn't
    // called.
    QTimer::singleShot(0, this, [this, answer] {
        if (done_) done_(std::move(*answer));
    });
}

} // namespace talvix
