/*
 * Runs the board's SQL on one SQLite connection behind the Database interface. Each call goes
 * through query(): prepared() finds or compiles the statement and binds the values, then the rows
 * are stepped through and copied out; execute() and the transaction calls build on it. Compiled
 * statements stay cached by their SQL text. The connection is opened without SQLite's own mutex,
 * so callers must keep two threads from using it at once. Failures come out as std::runtime_error.
 */
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "scores/database.h"

namespace mw::scores {

namespace {

struct StatementClose {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
struct ConnectionClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(const std::string& path) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(
            path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite can hand back a handle even when opening fails. Owning it before the check lets
        // message() read the error from it and still closes it when the constructor throws.
        db_.reset(raw);
        if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + path + ": " + message());
        // Several processes (the service and its workers) share the file: readers never wait for
        // the writer, and a writer waits its turn instead of failing.
        sqlite3_busy_timeout(db_.get(), 10000);
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=NORMAL");
        // SQLite keeps this setting for the connection, not in the file, so it has to be set at
        // each opening.
        execute("PRAGMA foreign_keys=ON");
    }

    Kind kind() const override { return Kind::Sqlite; }

    std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params = {}) override {
        sqlite3_stmt* s = prepared(sql, params);
        std::vector<DbRow> rows;
        for (;;) {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // The statement stays in the cache after the throw, so it must not be left half
                // run, holding its read of the database open.
                sqlite3_reset(s);
                throw std::runtime_error("database: " + message());
            }
            DbRow row;
            const int n = sqlite3_column_count(s);
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(s, i)) {
                    case SQLITE_NULL:
                        row.emplace_back(std::monostate{});
                        break;
                    case SQLITE_INTEGER:
                        row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(s, i)));
                        break;
                    default: {
                        // Real numbers and blobs come this way too and are read as text. The text
                        // is asked for before its length, because the call may convert the value
                        // and change its size. SQLite owns the bytes only until the next step,
                        // hence the copy.
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                        row.emplace_back(
                            std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, i))));
                    }
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(s);
        return rows;
    }

    std::int64_t execute(const std::string& sql, const std::vector<DbValue>& params = {}) override {
        query(sql, params);
        // SQLite counts only inserts, updates and deletes here; after a statement of another kind
        // the number tells nothing about it.
        return sqlite3_changes(db_.get());
    }

    // Takes the write lock at once, so the wait for another writer happens here under the busy
    // timeout, not halfway through at the first write.
    void begin() override { execute("BEGIN IMMEDIATE"); }
    void commit() override { execute("COMMIT"); }
    void rollback() override { execute("ROLLBACK"); }

private:
    std::string message() const { return db_ ? sqlite3_errmsg(db_.get()) : "out of memory"; }

    sqlite3_stmt* prepared(const std::string& sql, const std::vector<DbValue>& params) {
        // The SQL text is the key, so values belong in `params`: written into the text, each new
        // value would add a statement that is kept until the connection closes.
        auto found = statements_.find(sql);
        if (found == statements_.end()) {
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
                SQLITE_OK)
                throw std::runtime_error("database: " + message());
            found = statements_.emplace(sql, std::unique_ptr<sqlite3_stmt, StatementClose>(raw)).first;
        }
        sqlite3_stmt* s = found->second.get();
        sqlite3_reset(s);
        // A reset keeps the old bindings. Clearing them makes a parameter that the caller leaves
        // out NULL, not the value of the call before.
        sqlite3_clear_bindings(s);
        for (size_t i = 0; i < params.size(); ++i) {
            // SQLite counts parameters from 1: params[0] goes to ?1.
            const int at = static_cast<int>(i + 1);
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<std::int64_t>(&params[i]))
                rc = sqlite3_bind_int64(s, at, *n);
            else if (const auto* t = std::get_if<std::string>(&params[i]))
                rc = sqlite3_bind_text(s, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(s, at);
            if (rc != SQLITE_OK) throw std::runtime_error("database: " + message());
        }
        return s;
    }

    std::unique_ptr<sqlite3, ConnectionClose> db_;
    // Declared after db_ so that it is destroyed first: the statements are finalized before their
    // connection closes.
    std::map<std::string, std::unique_ptr<sqlite3_stmt, StatementClose>> statements_;
};

}  // namespace

std::unique_ptr<Database> openSqlite(const std::string& path) {
    return std::make_unique<SqliteDatabase>(path);
}

}  // namespace mw::scores
