/*
 * Runs the board's statements on a PostgreSQL server through libpq. Both query() and execute() go
 * through run(), which prepares a statement the first time its text is seen, binds the parameters
 * as text and turns a server error into an exception. The connection and the prepared names belong
 * to one object and last as long as it does.
 */
#include <libpq-fe.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "scores/database.h"

namespace mw::scores {

namespace {

// Called for a failed connection too: libpq hands back an object that still has to be freed.
struct ConnectionClose {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultClear {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

// The statements are written with ?1, ?2...; PostgreSQL numbers them $1, $2...
std::string postgresPlaceholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size());
    // A question mark inside a quoted text is left alone: "id = ?1 AND name = '?2'" becomes "id =
    // $1 AND name = '?2'". A doubled quote flips the flag twice and so changes nothing.
    bool quoted = false;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'') quoted = !quoted;
        if (!quoted && c == '?' && i + 1 < sql.size() && sql[i + 1] >= '1' && sql[i + 1] <= '9')
            out += '$';
        else
            out += c;
    }
    return out;
}

class PostgresDatabase final : public Database {
public:
    explicit PostgresDatabase(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
        // The connection string may hold a password: only the server's answer is reported.
        if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK)
            throw std::runtime_error(std::string("cannot connect to PostgreSQL: ") +
                                     (conn_ ? PQerrorMessage(conn_.get()) : "out of memory"));
        execute("SET client_min_messages TO WARNING");
    }

    Kind kind() const override { return Kind::Postgres; }

    std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params = {}) override {
        Result r = run(sql, params);
        std::vector<DbRow> rows;
        const int n = PQntuples(r.get()), cols = PQnfields(r.get());
        rows.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            DbRow row;
            for (int j = 0; j < cols; ++j) {
                // Null is asked for separately, because PQgetvalue gives an empty string for it.
                // Other values stay text, numbers included, and asInt() parses them where they are
                // read.
                if (PQgetisnull(r.get(), i, j))
                    row.emplace_back(std::monostate{});
                else
                    row.emplace_back(std::string(PQgetvalue(r.get(), i, j),
                                                 static_cast<size_t>(PQgetlength(r.get(), i, j))));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::int64_t execute(const std::string& sql, const std::vector<DbValue>& params = {}) override {
        Result r = run(sql, params);
        // The count is an empty string for commands that change no rows, such as BEGIN or CREATE
        // TABLE, and stoll would throw on it.
        const char* changed = PQcmdTuples(r.get());
        return changed && *changed ? std::stoll(changed) : 0;
    }

    void begin() override { execute("BEGIN"); }
    void commit() override { execute("COMMIT"); }
    void rollback() override { execute("ROLLBACK"); }

private:
    Result run(const std::string& sql, const std::vector<DbValue>& params) {
        auto found = names_.find(sql);
        if (found == names_.end()) {
            // Names follow the size of the map, mw0, mw1 and so on, and stay unique because
            // nothing is ever removed from it. A statement is added only after the server has
            // accepted it.
            const std::string name = "mw" + std::to_string(names_.size());
            Result prepared(
                PQprepare(conn_.get(), name.c_str(), postgresPlaceholders(sql).c_str(), 0, nullptr));
            if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
                throw std::runtime_error(std::string("database: ") + PQerrorMessage(conn_.get()));
            found = names_.emplace(sql, name).first;
        }
        // Holds the bytes that the pointers in values refer to, so it must outlive the call below.
        // It gets its full size first, since growing it could move the strings.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            if (isNull(params[i])) {
                values[i] = nullptr;
            } else {
                texts[i] = asText(params[i]);
                values[i] = texts[i].c_str();
            }
        }
        Result r(PQexecPrepared(conn_.get(), found->second.c_str(), static_cast<int>(params.size()),
                                values.data(), nullptr, nullptr, 0));
        const ExecStatusType status = PQresultStatus(r.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(std::string("database: ") + PQerrorMessage(conn_.get()));
        return r;
    }

    std::unique_ptr<PGconn, ConnectionClose> conn_;
    std::map<std::string, std::string> names_;
};

}  // namespace

std::unique_ptr<Database> openPostgres(const std::string& conninfo) {
    return std::make_unique<PostgresDatabase>(conninfo);
}

}  // namespace mw::scores
