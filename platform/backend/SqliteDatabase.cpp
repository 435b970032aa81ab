#include "platform/backend/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

namespace platform {

namespace {
constexpr int BUSY_TIMEOUT_MS = 5000;
}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

bool SqliteDatabase::OpenFile(const std::string& path) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message, so it
        // is read before Close releases it.
        lastError = db ? sqlite3_errmsg(db) : "out of memory";
        Close();
        return false;
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    return true;
}

SqliteDatabase::OpenResult SqliteDatabase::Open(const std::string& path, const std::vector<Migration>& migrations,
                                                std::string* whyNot) {
    if (!OpenFile(path)) {
        if (whyNot) *whyNot = lastError;
        return OpenResult::Failed;
    }
    OpenResult result = OpenResult::Opened;
    // A file that is not a database fails on its first read.
    if (!Exec("PRAGMA schema_version;") && path != ":memory:") {
        Close();
        // The connection is closed before the rename, and the error_code overload reports failure
        // without throwing. OpenFile then creates an empty database at the old path.
        std::error_code ec;
        std::filesystem::rename(path, path + ".corrupt", ec);
        if (ec || !OpenFile(path)) {
            if (whyNot) *whyNot = "unreadable database could not be moved aside";
            Close();
            return OpenResult::Failed;
        }
        // The new file is at version 0, so Migrate builds the whole schema from the first step.
        result = OpenResult::MovedAsideCorrupt;
    }
    if (!Migrate(migrations, whyNot, &result)) {
        Close();
        return result == OpenResult::NewerSchema ? result : OpenResult::Failed;
    }
    // This setting belongs to the connection, not the file, so each open repeats it. SQLite
    // ignores it inside a transaction.
    Exec("PRAGMA foreign_keys=ON;");
    // Readers do not wait for a writer, and a commit does not wait for the disk twice.
    if (path != ":memory:") Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    return result;
}

bool SqliteDatabase::Migrate(const std::vector<Migration>& migrations, std::string* whyNot, OpenResult* result) {
    int64_t version = UserVersion();
    if (version < 0) {
        if (whyNot) *whyNot = lastError;
        return false;
    }
    if (version > static_cast<int64_t>(migrations.size())) {
        if (whyNot) *whyNot = "schema version " + std::to_string(version) + " is newer than this program";
        *result = OpenResult::NewerSchema;
        return false;
    }
    // The stored version counts the steps already applied. With version 2 and four migrations,
    // indexes 2 and 3 run and leave versions 3 and 4. Existing entries must therefore keep their
    // positions, and new ones go at the end.
    for (size_t step = static_cast<size_t>(version); step < migrations.size(); ++step) {
        bool ok = Transaction([&] {
            if (!migrations[step](*this)) return false;
            std::string sql = "PRAGMA user_version=" + std::to_string(step + 1) + ";";
            return Exec(sql.c_str());
        });
        if (!ok) {
            if (whyNot) *whyNot = "migration to version " + std::to_string(step + 1) + " failed: " + lastError;
            return false;
        }
    }
    return true;
}

bool SqliteDatabase::Exec(const char* sql) {
    if (!db) return false;
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        lastError = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return false;
    }
    return true;
}

int64_t SqliteDatabase::UserVersion() {
    std::vector<SqlRow> rows;
    // -1 marks a failed read, since 0 is the valid version of a new database.
    if (!Run("PRAGMA user_version;", {}, &rows) || rows.empty() || rows[0].empty()) return -1;
    return rows[0][0].i;
}

// Rows are appended to whatever the vector already holds, and a failure midway leaves those read
// so far. With null `rows` the statement still runs to its end.
bool SqliteDatabase::Run(const char* sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) {
    if (!db) return false;
    sqlite3_stmt* stmt = nullptr;
    // Prepares just the first statement in `sql`; strings holding several belong in Exec.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        lastError = sqlite3_errmsg(db);
        return false;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const SqlValue& p = params[i];
        // SQLite numbers parameters from 1.
        int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (p.kind == SqlValue::Kind::Int) rc = sqlite3_bind_int64(stmt, index, p.i);
        else if (p.kind == SqlValue::Kind::Text)
            rc = sqlite3_bind_text(stmt, index, p.s.data(), static_cast<int>(p.s.size()), SQLITE_TRANSIENT);
        else rc = sqlite3_bind_null(stmt, index);
        if (rc != SQLITE_OK) {
            lastError = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            return false;
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rows) continue;
        SqlRow row;
        int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            int type = sqlite3_column_type(stmt, c);
            // Floating-point values lose their fraction: 2.9 is returned as 2.
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, c)));
            else if (type == SQLITE_NULL) row.emplace_back();
            else {
                // The text is fetched before its size, because fetching may convert the value and
                // change its byte count.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                int size = sqlite3_column_bytes(stmt, c);
                row.emplace_back(std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)));
            }
        }
        rows->push_back(std::move(row));
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) lastError = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return ok;
}

// An empty result means either no row or a failed statement.
std::optional<SqlRow> SqliteDatabase::One(const char* sql, const std::vector<SqlValue>& params) {
    std::vector<SqlRow> rows;
    if (!Run(sql, params, &rows) || rows.empty()) return std::nullopt;
    return rows[0];
}

int SqliteDatabase::Changes() const { return db ? sqlite3_changes(db) : 0; }

bool SqliteDatabase::Transaction(const std::function<bool()>& body) {
    // IMMEDIATE takes the write lock up front, so waiting for another writer happens before the
    // body runs. SQLite refuses a BEGIN inside a transaction, so calls cannot be nested, and a
    // migration step must not call this itself.
    if (!Exec("BEGIN IMMEDIATE;")) return false;
    if (body() && Exec("COMMIT;")) return true;
    // ROLLBACK can fail too, for instance when SQLite has already rolled back, and would then
    // overwrite the original message.
    std::string reason = lastError;
    Exec("ROLLBACK;");
    lastError = reason;
    return false;
}

}  // namespace platform
