#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace talvix {

// Keeps one copy of the application per user and data folder. The first copy listens on a local
// socket in the user's private runtime folder; a later launch connects, asks it to come to the
// front, and ends before it opens anything else. The only message understood is "activate". A
// copy with a sandbox folder of its own is a separate application: it listens on a socket named
// after that folder, so it neither hands off to the user's copy nor takes its launches.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Listens (when asked to) on `socketPath`; see `defaultSocketPath`.
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);

    // The socket of this user's copy, "org.kelmar.Kelmar.instance" in `runtimeFolder`; for a
    // copy on the absolute `sandbox` folder, one whose name carries a digest of that folder.
    static QString socketPathIn(const QString& runtimeFolder, const std::optional<QString>& sandbox = std::nullopt);
    // The socket of this process's copy in the runtime folder of this login (KELMAR_SANDBOX
    // included).
    static QString defaultSocketPath();
    // What a launch that handed off prints on its standard error, so that a copy started from a
    // terminal does not end without a word.
    static constexpr std::string_view handedOffNotice =
        "Kelmar is already running with this data; that copy was asked to show its window.";
    // A site-map benchmark copy (TALVIX_MAP_BENCH_URL present, even empty) runs beside others and
    // neither hands off nor listens.
    static bool handOffSkipped();

    // True when a running copy took the request to come forward: this process should end now,
    // with status 0. Otherwise this copy now listens for later launches and start-up goes on.
    bool handOffIfRunning();
    bool listening() const;

    static constexpr std::string_view activateMessage = "activate";
    static constexpr std::string_view acknowledgement = "ok";

signals:
    // A later launch asked this copy to show its window. GUI thread.
    void activationRequested();

private:
    bool askRunningCopy() const;
    bool listen();
    void accept();
    void read(QLocalSocket* socket);

    QString socketPath_;
    QLocalServer* server_ = nullptr; // child object
};

} // namespace talvix
