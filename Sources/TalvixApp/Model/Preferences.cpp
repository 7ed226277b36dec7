/*
 * Keeps typed values in memory and mirrors them to a JSON file, rewriting the whole file on each
 * effective change. Loading sorts the content into values it can decode and parts it cannot, and
 * saving writes both back, so unfamiliar data survives. The file state found at load decides
 * whether saving is allowed: an unreadable file is left untouched until it has been renamed aside.
 * Changes are saved first and then announced by key.
 */
#include "TalvixApp/Model/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

namespace talvix {

namespace {

// Each value is written as a one-key object naming its type. Whole and real numbers go as text:
// JSON numbers would lose 64-bit integers and cannot hold infinities.
QJsonObject encode(const Preferences::Value& value)
{
    QJsonObject entry;
    std::visit(
        [&entry](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                entry.insert("bool", v);
            } else if constexpr (std::is_same_v<T, qint64>) {
                entry.insert("integer", QString::number(v));
            } else if constexpr (std::is_same_v<T, double>) {
                // Seventeen significant digits bring any finite double back exactly; 0.1 is
                // written as 0.10000000000000001.
                entry.insert("real", QString::number(v, 'g', 17));
            } else if constexpr (std::is_same_v<T, QString>) {
                entry.insert("text", v);
            } else {
                // Base64, because a JSON string cannot hold arbitrary bytes.
                entry.insert("data", QString::fromLatin1(v.toBase64()));
            }
        },
        value);
    return entry;
}

std::optional<Preferences::Value> decode(const QJsonValue& json)
{
    // {"integer": "5"} decodes to 5, while {"integer": 5} or an object with two keys is rejected,
    // and load then keeps it as unread.
    if (!json.isObject()) return std::nullopt;
    const QJsonObject entry = json.toObject();
    if (entry.size() != 1) return std::nullopt;
    const QString type = entry.begin().key();
    const QJsonValue value = entry.begin().value();
    if (type == "bool" && value.isBool()) return Preferences::Value(value.toBool());
    if (!value.isString()) return std::nullopt;
    const QString text = value.toString();
    bool ok = false;
    if (type == "integer") {
        const qint64 number = text.toLongLong(&ok);
        if (ok) return Preferences::Value(number);
    } else if (type == "real") {
        const double number = text.toDouble(&ok);
        if (ok) return Preferences::Value(number);
    } else if (type == "text") {
        return Preferences::Value(text);
    } else if (type == "data") {
        // Decoding is strict: an invalid character rejects the entry instead of yielding altered
        // bytes.
        auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded) return Preferences::Value(*decoded);
    }
    return std::nullopt;
}

} // namespace

Preferences::Preferences(QString file, QObject* parent) : QObject(parent), file_(std::move(file))
{
    load();
}

// With no file path, nothing is loaded and save returns at once, so such a suite lives in memory
// only.
Preferences::Preferences(QObject* parent) : QObject(parent) {}

void Preferences::load()
{
    QFile in(file_);
    if (!in.exists()) {
        state_ = FileState::missing;
        return;
    }
    // Assumed until parsing succeeds, so each early return below leaves the file protected from
    // save.
    state_ = FileState::unreadable;
    if (!in.open(QIODevice::ReadOnly)) return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return;
    const QJsonObject top = document.object();
    // Values in a form this build does not know: nothing of it can be read, nor written over.
    if (top.contains("values") && !top.value("values").isObject()) return;
    // Members beside these two are kept for save to write back; "version" is not, as save writes
    // its own.
    for (auto it = top.begin(); it != top.end(); ++it)
        if (it.key() != "values" && it.key() != "version") unreadMembers_.insert(it.key(), it.value());
    const QJsonObject values = top.value("values").toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        // An entry this build cannot read (a newer build's type, say) is left out of the suite,
        // not out of the file.
        if (auto value = decode(it.value()))
            values_.emplace(it.key(), std::move(*value));
        else
            unreadEntries_.emplace(it.key(), it.value());
    }
    state_ = FileState::loaded;
}

std::optional<QString> Preferences::setAsideUnreadable(const QDateTime& now)
{
    if (state_ != FileState::unreadable) return std::nullopt;
    const QFileInfo info(file_);
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    // The time goes in before the last suffix only: "a.b.json" becomes "a.b (unreadable ...).json"
    // in the same folder.
    const QString kept =
        info.dir().filePath(info.completeBaseName() + QStringLiteral(" (unreadable ") +
                            now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QStringLiteral(")") + suffix);
    // A file already bearing that name is not replaced. On failure the state stays unreadable, so
    // saving remains blocked.
    if (QFileInfo::exists(kept) || !QFile::rename(file_, kept)) return std::nullopt;
    // From here on save may write a new file at the old path.
    state_ = FileState::setAside;
    setAsideFile_ = kept;
    return kept;
}

void Preferences::save() const
{
    // The user's settings are in there, unread: a save of what this run set would lose them.
    if (file_.isEmpty() || state_ == FileState::unreadable) return;
    QJsonObject values;
    // A key is in only one of the two maps, as load files it under one and set drops its unread
    // entry, so neither loop overwrites the other's keys.
    for (const auto& [key, entry] : unreadEntries_)
        values.insert(key, entry);
    for (const auto& [key, value] : values_)
        values.insert(key, encode(value));
    QJsonObject document = unreadMembers_;
    document.insert("version", 1);
    document.insert("values", values);

    QDir().mkpath(QFileInfo(file_).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one only at commit, so a failed
    // write leaves the previous settings whole.
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
    out.commit();
}

std::optional<Preferences::Value> Preferences::value(const QString& key) const
{
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

QStringList Preferences::keys() const
{
    // Entries that could not be decoded are not listed, so a caller copying a suite by its keys
    // does not see them.
    QStringList result;
    for (const auto& entry : values_)
        result.append(entry.first);
    return result;
}

namespace {
template <typename T> std::optional<T> typed(const std::optional<Preferences::Value>& value)
{
    if (!value) return std::nullopt;
    // Types are not converted: a key holding the integer 1 has no value when asked for as a
    // boolean.
    if (const T* held = std::get_if<T>(&*value)) return *held;
    return std::nullopt;
}
} // namespace

std::optional<bool> Preferences::boolean(const QString& key) const
{
    return typed<bool>(value(key));
}
std::optional<qint64> Preferences::integer(const QString& key) const
{
    return typed<qint64>(value(key));
}
std::optional<QString> Preferences::text(const QString& key) const
{
    return typed<QString>(value(key));
}
std::optional<QByteArray> Preferences::data(const QString& key) const
{
    return typed<QByteArray>(value(key));
}

namespace {
// NaN never equals itself; two NaNs still count as the same stored value.
bool sameValue(const Preferences::Value& a, const Preferences::Value& b)
{
    // The type is part of the value, so setting the integer 1 over the real 1.0 counts as a
    // change.
    if (a.index() != b.index()) return false;
    if (const double* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return (std::isnan(*x) && std::isnan(y)) || *x == y;
    }
    return a == b;
}
} // namespace

void Preferences::set(const QString& key, Value value)
{
    const auto found = values_.find(key);
    // Setting an equal value neither rewrites the file nor emits the signal.
    if (found != values_.end() && sameValue(found->second, value)) return;
    // The new value supersedes an entry under this key that could not be decoded.
    unreadEntries_.erase(key);
    values_.insert_or_assign(key, std::move(value));
    save();
    emit changed(key);
}

void Preferences::remove(const QString& key)
{
    // Counting both maps lets a key that exists only as an unread entry be removed from the file
    // too.
    if (values_.erase(key) + unreadEntries_.erase(key) == 0) return;
    save();
    emit changed(key);
}

} // namespace talvix
