/*
 * Runs one compiled statement and turns its results into C++ values and its failures into
 * exceptions. A Statement either borrows a cached handle, whose in-use flag it holds until
 * destruction, or owns a private one. Arguments are bound before the first step, and columns are
 * read after a step that returned a row. text() and row() pass through repairedUTF8(), while
 * bytes() gives the unrepaired view.
 */
#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"

#include <cstring>
#include <sqlite3.h>

#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix::sqlite {

std::string failureMessage(sqlite3* db)
{
    std::string message = sqlite3_errmsg(db);
    // Extended codes keep the primary code in their low byte: 266, a read error, becomes 10, the
    // general I/O error.
    if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL) return "The disk is full (" + message + ")";
    return message;
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const noexcept
{
    sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* db, sqlite3_stmt* statement, bool* inUse) : db_(db), statement_(statement), inUse_(inUse)
{
    *inUse_ = true;
}

// statement_ is declared before owned_ and so is set first, while `owned` still holds the handle.
Statement::Statement(sqlite3* db, StatementHandle owned) : db_(db), statement_(owned.get()), owned_(std::move(owned)) {}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), failed_(other.failed_), statement_(other.statement_), inUse_(other.inUse_),
      owned_(std::move(other.owned_))
{
    // Without these the moved-from object would reset the statement and free its flag while the
    // new holder still uses it.
    other.statement_ = nullptr;
    other.inUse_ = nullptr;
}

Statement::~Statement()
{
    // An owned handle is finalised by its unique_ptr, and a moved-from lease has nothing to
    // return.
    if (!statement_ || owned_) return;
    sqlite3_reset(statement_);
    // A reset keeps the bindings. Clearing them drops pointers to borrowed texts and keeps old
    // values from reaching the next user. The flag is cleared last, once the statement is ready
    // for reuse.
    sqlite3_clear_bindings(statement_);
    *inUse_ = false;
}

void Statement::bind(const std::vector<std::string>& arguments, Texts texts)
{
    // With SQLITE_STATIC SQLite keeps only the pointer, so borrowed arguments must stay unchanged
    // until the statement is reset and its bindings cleared.
    const auto keeping = texts == Texts::borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT;
    int index = 1;
    for (const auto& argument : arguments) {
        sqlite3_bind_text(statement_, index++, argument.c_str(), -1, keeping);
    }
}

void Statement::bindInteger(int parameter, std::int64_t value)
{
    sqlite3_bind_int64(statement_, parameter, value);
}

void Statement::bindText(int parameter, std::string_view value)
{
    // As every text is bound: up to its first NUL character.
    const auto bound = value.substr(0, value.find('\0'));
    sqlite3_bind_text(statement_, parameter, bound.data(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
}

void Statement::bindBlob(int parameter, std::string_view bytes)
{
    // Bound by length, so NUL bytes inside the value are kept, unlike in a text.
    sqlite3_bind_blob(statement_, parameter, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

bool Statement::step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    fail();
}

void Statement::run()
{
    const int result = sqlite3_step(statement_);
    // A returned row counts as a failure too, so queries go through step() instead.
    if (result != SQLITE_DONE) fail();
}

void Statement::fail() const
{
    // Taken before the hook runs, since SQL run by the hook could replace the connection's last
    // message.
    const std::string message = failureMessage(db_);
    if (failed_ && *failed_) (*failed_)(message);
    throw TalvixError::database(message);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

std::string Statement::text(int index) const
{
    return repairedUTF8(bytes(index));
}

std::string_view Statement::bytes(int index) const
{
    const auto* start = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    // SQLite gives a null pointer for NULL, which the caller sees as an empty text; isNull() tells
    // the two apart.
    if (!start) return {};
    return std::string_view(start, std::strlen(start));
}

double Statement::real(int index) const
{
    return sqlite3_column_double(statement_, index);
}

std::int64_t Statement::integer(int index) const
{
    return sqlite3_column_int64(statement_, index);
}

bool Statement::isNull(int index) const
{
    // Ask for the type before reading the column as text, because that read may convert the value
    // and leave the reported type undefined. The same holds for isInteger().
    return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

bool Statement::isInteger(int index) const
{
    return sqlite3_column_type(statement_, index) == SQLITE_INTEGER;
}

bool Statement::readOnly() const
{
    return sqlite3_stmt_readonly(statement_) != 0;
}

std::vector<std::string> Statement::row() const
{
    const int count = columnCount();
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        values.push_back(text(index));
    return values;
}

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view text)
{
    // `text` must not be empty, as its first byte is read without a check. Later bytes are checked
    // against the end, so a sequence cut short counts as malformed.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // The leads C0 and C1 are left out, since they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0; // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        // Below 90 the sequence would be overlong; after F4, a second byte from 90 up would pass
        // U+10FFFF, the last code point.
        if (lead == 0xF0 && byte(1) < 0x90) return 0;
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;
        return 4;
    }
    return 0;
}

} // namespace

std::string repairedUTF8(std::string_view text)
{
    std::size_t valid = 0;
    while (valid < text.size()) {
        if (static_cast<unsigned char>(text[valid]) < 0x80) {
            ++valid;
            continue;
        }
        const std::size_t length = sequenceLength(text.substr(valid));
        if (length == 0) break;
        valid += length;
    }
    // Nearly every stored text is valid: copied whole.
    if (valid == text.size()) return std::string(text);
    std::string result;
    // One replaced byte grows to three, so the two extra bytes cover a single repair without
    // growing the buffer.
    result.reserve(text.size() + 2);
    result.append(text.substr(0, valid));
    std::size_t start = valid;
    while (start < text.size()) {
        const std::size_t length = sequenceLength(text.substr(start));
        if (length == 0) {
            // Only one byte is skipped, so a valid character right after a broken sequence
            // survives. The bytes E2 82 41 give two replacement characters and then "A": E2 lacks
            // its third byte, 82 cannot start a sequence, and 41 is plain ASCII.
            result += "\xEF\xBF\xBD";
            ++start;
        } else {
            result.append(text.substr(start, length));
            start += length;
        }
    }
    return result;
}

} // namespace talvix::sqlite
