#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace talvix::sqlite {

// The message of the connection's last failure, as SQLite words it; a full disk says so first in
// plain words: "The disk is full (database or disk is full)".
std::string failureMessage(sqlite3* db);

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One compiled statement lent out for one execution. Arguments are bound as text and every
// column is read as text, so callers never meet SQLite's type juggling. Returning the lease
// (destruction) resets the statement for its next user; a lease that owns its handle (a
// statement that was already lent out) finalises it instead.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* statement, bool* inUse);
    Statement(sqlite3* db, StatementHandle owned);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // How bound texts are held: copied by SQLite, or borrowed in place, for a statement that is
    // done with before the arguments go.
    enum class Texts { copied, borrowed };
    // Binds `arguments` to parameters 1, 2, ... as UTF-8 text; a text ends at its first NUL
    // character.
    void bind(const std::vector<std::string>& arguments, Texts texts = Texts::copied);
    // Binds one parameter (numbered from 1) as a whole number, for a value that SQL compares with
    // numbers (SQLite ranks every number below every text, so such a value bound as text would never
    // compare as intended), or as text that SQLite copies.
    void bindInteger(int parameter, std::int64_t value);
    void bindText(int parameter, std::string_view value);
    void bindBlob(int parameter, std::string_view bytes);

    // Advances to the next row: true while a row is there, false at the end. Any other outcome
    // throws TalvixError::database with the connection's message.
    bool step();
    // Steps once and expects the end: a statement that writes.
    void run();

    int columnCount() const;
    // Column `index` of the current row as text: NULL is the empty text, invalid UTF-8 is
    // replaced, and the text ends at its first NUL character.
    std::string text(int index) const;
    std::vector<std::string> row() const;
    // Column `index` as the stored bytes, unrepaired, valid until the next step: for lookups
    // over millions of rows that would otherwise copy every text.
    std::string_view bytes(int index) const;
    // Column `index` as a floating-point number, unrounded: for figures computed in C++ that SQL
    // would compute from the stored values.
    double real(int index) const;
    // Column `index` as a whole number, for counts folded in C++ over many rows.
    std::int64_t integer(int index) const;
    bool isNull(int index) const;
    // Column `index` holds a whole number as stored, not a text or a real.
    bool isInteger(int index) const;
    // The statement makes no change to the database.
    bool readOnly() const;

    // Told the message of every failure of this statement before it is thrown (not owned).
    using FailureHook = std::function<void(const std::string& message)>;
    void reportFailuresTo(const FailureHook* hook) { failed_ = hook; }

private:
    [[noreturn]] void fail() const;

    sqlite3* db_ = nullptr;
    const FailureHook* failed_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    bool* inUse_ = nullptr;
    StatementHandle owned_;
};

// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string repairedUTF8(std::string_view text);

} // namespace talvix::sqlite
