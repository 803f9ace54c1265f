/*
 * Converts database values to numbers or text, and chooses the database to open from the start of
 * the connection string. A number may arrive as text, so both conversions accept either kind.
 */
#include "scores/database.h"

#include <stdexcept>

namespace mw::scores {

std::int64_t asInt(const DbValue& v, std::int64_t otherwise) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* s = std::get_if<std::string>(&v)) {
        try {
            // Reads leading digits, so "12abc" gives 12. Text without a number, or one too large,
            // throws and gives the default.
            return std::stoll(*s);
        } catch (...) {
            return otherwise;
        }
    }
    return otherwise;
}

std::string asText(const DbValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    return {};
}

bool isNull(const DbValue& v) {
    return std::holds_alternative<std::monostate>(v);
}

std::unique_ptr<Database> openSqlite(const std::string& path);
std::unique_ptr<Database> openPostgres(const std::string& conninfo);

std::unique_ptr<Database> openDatabase(const std::string& where) {
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
        return openPostgres(where);
    if (where.empty()) throw std::runtime_error("no database given");
    return openSqlite(where);
}

}  // namespace mw::scores
