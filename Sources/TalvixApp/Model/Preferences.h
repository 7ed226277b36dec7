#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>

namespace talvix {

// One preference suite: typed values under text keys, kept in a JSON file of its own. Booleans,
// whole numbers, real numbers, texts and data keep their types through a save and a reload, so a
// reader can tell a stored `false` from a missing key or a value of another type.
//
// GUI thread only. Every change is written to the file at once (atomically); a file that cannot
// be written keeps the change in memory for this run. A file that exists but cannot be read (no
// JSON object, or "values" that is no object) is never written over: changes stay in memory until
// its owner moves it aside (`setAsideUnreadable`). What a readable file holds that this build
// cannot read (an entry of a type it does not know, a member beside "values") is kept as it is
// through every save, until the entry's key is set or removed.
class Preferences : public QObject {
    Q_OBJECT
public:
    using Value = std::variant<bool, qint64, double, QString, QByteArray>;

    enum class FileState {
        missing,    // no file yet: an empty suite
        loaded,     // the file was read
        unreadable, // the file exists but could not be read or parsed: an empty suite, kept in memory
        setAside,   // such a file, moved aside (`setAsideFile`): an empty suite with a file of its own
        memoryOnly, // the suite has no file
    };

    // The suite kept in `file` (created with its folders on the first change).
    explicit Preferences(QString file, QObject* parent = nullptr);
    // A suite held only in memory.
    explicit Preferences(QObject* parent = nullptr);

    FileState fileState() const { return state_; }
    const QString& file() const { return file_; }
    // Renames an unreadable file beside itself under a dated name ("Preferences (unreadable
    // 2025-01-05 10.42.13).json") so that the suite can start over in a file of its own, and
    // answers the new path; none when the file is not unreadable or cannot be renamed (then it
    // stays untouched and the suite in memory).
    std::optional<QString> setAsideUnreadable(const QDateTime& now);
    const QString& setAsideFile() const { return setAsideFile_; }

    std::optional<Value> value(const QString& key) const;
    // A key whose stored entry this build cannot read is there too, though it has no value.
    bool contains(const QString& key) const { return values_.count(key) > 0 || unreadEntries_.count(key) > 0; }
    QStringList keys() const;

    // Typed reads: none when the key is missing or holds another type.
    std::optional<bool> boolean(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<QString> text(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;

    // The application's switches are off only when a Boolean false is stored; a missing key or a
    // value of another type counts as on.
    bool isOn(const QString& key) const { return boolean(key).value_or(true); }

    // Stores `value` under `key`, replacing any earlier value; `changed` follows a real change.
    void set(const QString& key, Value value);
    void remove(const QString& key);

signals:
    void changed(const QString& key);

private:
    void load();
    void save() const;

    QString file_;
    QString setAsideFile_;
    FileState state_ = FileState::memoryOnly;
    std::map<QString, Value> values_;
    std::map<QString, QJsonValue> unreadEntries_;
    QJsonObject unreadMembers_;
};

} // namespace talvix
