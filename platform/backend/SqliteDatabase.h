#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One bound value of a statement; text is always bound, never spliced into SQL.
struct SqlValue {
    enum class Kind { Null, Int, Text } kind = Kind::Null;
    int64_t i = 0;
    std::string s;
    SqlValue() = default;
    SqlValue(int64_t v) : kind(Kind::Int), i(v) {}
    SqlValue(int v) : kind(Kind::Int), i(v) {}
    SqlValue(std::string v) : kind(Kind::Text), s(std::move(v)) {}
    SqlValue(std::string_view v) : kind(Kind::Text), s(v) {}
    SqlValue(const char* v) : kind(Kind::Text), s(v) {}
};
using SqlRow = std::vector<SqlValue>;

// A SQLite file (or ":memory:") with its schema version in `user_version`.
class SqliteDatabase {
public:
    enum class OpenResult { Opened, NewerSchema, MovedAsideCorrupt, Failed };
    // Step n turns schema version n into n + 1.
    using Migration = std::function<bool(SqliteDatabase&)>;

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens and migrates up to migrations.size(). A file of a newer schema is closed untouched;
    // one that is not a database is renamed to "<path>.corrupt" and a fresh one is made.
    OpenResult Open(const std::string& path, const std::vector<Migration>& migrations, std::string* whyNot = nullptr);
    bool IsOpen() const { return db != nullptr; }
    void Close();

    // Runs statements without parameters (schema only).
    bool Exec(const char* sql);
    // One statement with bound parameters; rows are returned as values.
    bool Run(const char* sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows = nullptr);
    std::optional<SqlRow> One(const char* sql, const std::vector<SqlValue>& params);
    int Changes() const;
    int64_t UserVersion();
    const std::string& LastError() const { return lastError; }

    // BEGIN IMMEDIATE ... COMMIT; rolled back when `body` returns false.
    bool Transaction(const std::function<bool()>& body);

private:
    bool OpenFile(const std::string& path);
    bool Migrate(const std::vector<Migration>& migrations, std::string* whyNot, OpenResult* result);

    sqlite3* db = nullptr;
    std::string lastError;
};

}  // namespace platform
