#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mw::scores {

// A value bound to a statement's parameter, or read from a row: text, a whole number, or null.
using DbValue = std::variant<std::monostate, std::int64_t, std::string>;
using DbRow = std::vector<DbValue>;

std::int64_t asInt(const DbValue& v, std::int64_t otherwise = 0);
std::string asText(const DbValue& v);
bool isNull(const DbValue& v);

// The board's store: SQLite in one file or a PostgreSQL server, behind the same calls. Every
// statement is prepared with its parameters bound apart (written with ?1, ?2... in both).
class Database {
public:
    enum class Kind { Sqlite, Postgres };
    virtual ~Database() = default;
    virtual Kind kind() const = 0;
    virtual std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params = {}) = 0;
    // Runs `sql` for its effect; returns the rows it changed.
    virtual std::int64_t execute(const std::string& sql, const std::vector<DbValue>& params = {}) = 0;
    // Starts a transaction that takes the write lock at once (SQLite) or a plain one (PostgreSQL).
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

// Opens `where`: a connection string starting "postgresql://" or "postgres://", else a SQLite
// file (made when missing). Throws std::runtime_error with the reason when it cannot.
std::unique_ptr<Database> openDatabase(const std::string& where);

// A transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) try {
                db_.rollback();
            } catch (...) {
            }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        db_.commit();
        done_ = true;
    }

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace mw::scores
