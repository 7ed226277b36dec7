#include "TalvixApp/Shell/SingleInstance.h"

#include "TalvixApp/Model/DataLocations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>

namespace talvix {

namespace {

constexpr int connectTimeoutMs = 500;
constexpr int answerTimeoutMs = 2000;
// A connection that has not said its word by then is dropped, so a stuck peer holds nothing.
constexpr int peerTimeoutMs = 2000;
constexpr qsizetype largestMessage = 64;

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent) : QObject(parent), socketPath_(std::move(socketPath))
{
}

QString SingleInstance::socketPathIn(const QString& runtimeFolder, const std::optional<QString>& sandbox)
{
    if (!sandbox) return QDir(runtimeFolder).filePath(QStringLiteral("org.kelmar.Kelmar.instance"));
    // A digest rather than the folder itself: a socket's path is short (108 bytes), a folder's
    // need not be. Two copies on one sandbox still meet, as they would fight over its database.
    const QByteArray digest = QCryptographicHash::hash(sandbox->toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(runtimeFolder).filePath(QStringLiteral("org.kelmar.Kelmar.sandbox-%1.instance").arg(QString::fromLatin1(digest)));
}

QString SingleInstance::defaultSocketPath()
{
    // Qt makes sure the runtime folder belongs to this user alone (mode 0700), creating one when
    // the login has none, so nobody else can reach the socket.
    return socketPathIn(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                        DataLocations::resolve(ModelEnvironment::process()).sandbox);
}

bool SingleInstance::handOffSkipped()
{
    return std::getenv("TALVIX_MAP_BENCH_URL") != nullptr;
}

bool SingleInstance::handOffIfRunning()
{
    // Two launches at the same moment: the one that loses the race to listen finds the winner on
    // its second look.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (askRunningCopy()) return true;
        if (listen()) return false;
    }
    return false;
}

bool SingleInstance::listening() const
{
    return server_ && server_->isListening();
}

bool SingleInstance::askRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(connectTimeoutMs)) return false;
    socket.write(bytes(activateMessage));
    if (!socket.waitForBytesWritten(connectTimeoutMs)) return false;
    // Only a copy that answers has taken the request; a stuck one leaves this launch to go on.
    QByteArray answer;
    while (answer.size() < static_cast<qsizetype>(acknowledgement.size()) && socket.waitForReadyRead(answerTimeoutMs))
        answer += socket.readAll();
    return answer.startsWith(bytes(acknowledgement));
}

bool SingleInstance::listen()
{
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    }
    if (server_->listen(socketPath_)) return true;
    if (server_->serverError() != QAbstractSocket::AddressInUseError) return false;
    // The name is taken: by a live copy (which the caller asks next) or by the file of one that died.
    QLocalSocket probe;
    probe.connectToServer(socketPath_);
    if (probe.waitForConnected(connectTimeoutMs)) return false;
    QLocalServer::removeServer(socketPath_);
    return server_->listen(socketPath_);
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        QTimer::singleShot(peerTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    const QByteArray expected = bytes(activateMessage);
    QByteArray received = socket->property("received").toByteArray() + socket->read(largestMessage);
    if (!expected.startsWith(received)) {
        socket->abort();
        return;
    }
    if (received != expected) {
        socket->setProperty("received", received);
        return;
    }
    socket->setProperty("received", QByteArray());
    socket->write(bytes(acknowledgement));
    socket->disconnectFromServer();
    emit activationRequested();
}

} // namespace talvix
