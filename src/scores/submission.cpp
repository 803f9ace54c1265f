/*
 * Turns an HTTP request body into a Submission or a reason for refusing it. parseSubmission first
 * bounds the body's size, then has FlatObjectReader split it into one map of strings and one of
 * whole numbers, and checks those field by field. The replay is decoded last, after the cheaper
 * checks have passed. The result carries a submission when everything holds, and otherwise the
 * error of the first check that failed.
 */
#include "scores/submission.h"

#include <array>
#include <map>

namespace mw::scores {

namespace {

// Upper-case digits are refused, so an id or secret has exactly one accepted spelling and can be
// compared as plain text.
bool hexOfLength(std::string_view s, std::size_t n) {
    if (s.size() != n) return false;
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A flat JSON object of strings and whole numbers, as a submission is; anything else is refused.
class FlatObjectReader {
public:
    // The text is viewed, not copied, so it must outlive the reader. The position is not rewound,
    // so one reader serves one read.
    explicit FlatObjectReader(std::string_view text) : s_(text) {}

    // Keys and values are filed by type as they are met, so after a failure the maps may hold the
    // fields read so far and should be ignored. Nested objects, arrays, true, false and null fail
    // because a value must open with a quote, a minus sign or a digit.
    bool read(std::map<std::string, std::string>& strings, std::map<std::string, std::int64_t>& numbers,
              std::string& error) {
        skipSpace();
        if (!take('{')) return fail(error, "the body is not a JSON object");
        skipSpace();
        if (take('}')) return end(error);
        for (;;) {
            skipSpace();
            std::string key;
            if (!readString(key, 64)) return fail(error, "a key is not a short JSON string");
            skipSpace();
            if (!take(':')) return fail(error, "expected ':' after \"" + key + "\"");
            skipSpace();
            // Both maps are searched, so a key given once as a string and once as a number is also
            // a duplicate. Without this, emplace would silently keep the first value.
            if (strings.count(key) || numbers.count(key))
                return fail(error, "\"" + key + "\" is given twice");
            if (peek() == '"') {
                std::string value;
                if (!readString(value, kMaxSubmissionBytes))
                    return fail(error, "\"" + key + "\" is not a JSON string");
                strings.emplace(key, std::move(value));
            } else {
                std::int64_t value = 0;
                if (!readInteger(value))
                    return fail(error, "\"" + key + "\" is not a string or a whole number");
                numbers.emplace(key, value);
            }
            skipSpace();
            // After a comma the loop insists on another key, so {"a":1,} is refused at the closing
            // brace.
            if (take(',')) continue;
            if (take('}')) return end(error);
            return fail(error, "expected ',' or '}' in the object");
        }
    }

private:
    bool end(std::string& error) {
        skipSpace();
        return at_ == s_.size() || fail(error, "text after the object");
    }
    // Returns false so that a caller can set the reason and leave in one statement.
    static bool fail(std::string& error, std::string why) {
        error = std::move(why);
        return false;
    }
    // The '\0' returned at the end can also be a real byte of the body, which is why take checks
    // the position as well.
    char peek() const { return at_ < s_.size() ? s_[at_] : '\0'; }
    bool take(char c) {
        if (peek() != c || at_ >= s_.size()) return false;
        ++at_;
        return true;
    }
    void skipSpace() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
            ++at_;
    }
    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Strings keep to the Basic Multilingual Plane's escapes; a name is checked for its
    // characters later, so the UTF-8 written here only needs to be well formed.
    bool readString(std::string& out, std::size_t maxBytes) {
        if (!take('"')) return false;
        while (at_ < s_.size()) {
            const char c = s_[at_++];
            if (c == '"') return true;
            // The cast matters where char is signed: bytes of 0x80 and above would be negative
            // there, and UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c == '\\') {
                if (at_ >= s_.size()) return false;
                const char e = s_[at_++];
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        if (s_.size() - at_ < 4) return false;
                        unsigned code = 0;
                        for (int i = 0; i < 4; ++i) {
                            const int h = hexValue(s_[at_++]);
                            if (h < 0) return false;
                            code = code * 16 + static_cast<unsigned>(h);
                        }
                        // Surrogate halves are refused even as a valid pair, since each encoded
                        // alone would give malformed UTF-8. Characters beyond U+FFFF can still
                        // arrive as raw UTF-8 bytes.
                        if (code >= 0xD800 && code <= 0xDFFF) return false;
                        if (code < 0x80) {
                            out += static_cast<char>(code);
                        } else if (code < 0x800) {
                            out += static_cast<char>(0xC0 | (code >> 6));
                            out += static_cast<char>(0x80 | (code & 0x3F));
                        } else {
                            out += static_cast<char>(0xE0 | (code >> 12));
                            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                            out += static_cast<char>(0x80 | (code & 0x3F));
                        }
                        break;
                    }
                    default:
                        return false;
                }
            } else {
                out += c;
            }
            if (out.size() > maxBytes) return false;
        }
        return false;
    }
    // Stops at the first character that is not a digit and leaves it to read. For 1.5 it yields 1,
    // and read then refuses the '.' where it expects a comma or brace. Leading zeros are accepted,
    // so 007 is 7.
    bool readInteger(std::int64_t& out) {
        const bool negative = take('-');
        if (at_ >= s_.size() || s_[at_] < '0' || s_[at_] > '9') return false;
        std::int64_t v = 0;
        int digits = 0;
        while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') {
            // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so neither
            // the multiplication nor the negation can overflow.
            if (++digits > 18) return false;
            v = v * 10 + (s_[at_++] - '0');
        }
        out = negative ? -v : v;
        return true;
    }

    std::string_view s_;
    std::size_t at_ = 0;
};

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

bool validPlayerId(std::string_view id) {
    return hexOfLength(id, 32);
}
bool validSecret(std::string_view secret) {
    return hexOfLength(secret, 64);
}

// Decodes groups of four characters into three bytes, or fewer where the last group is padded.
// Spaces and line breaks are refused like other characters outside the alphabet. Empty text
// decodes to an empty string, not to nullopt, so callers must test for that themselves.
std::optional<std::string> base64Decode(std::string_view text, std::size_t maxBytes) {
    // Maps each byte value to its six bits, with -1 for bytes outside the alphabet. It is built
    // once, on the first call.
    static const std::array<int, 256> value = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
        return t;
    }();
    // Bounds the size before anything is reserved. The slack of 2 allows for padding: with
    // maxBytes 4, eight characters count as 6 and pass, since "AAAAAA==" holds just 4 bytes. The
    // exact size is checked after decoding.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 > maxBytes + 2) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad) return std::nullopt;  // nothing after padding
            v[k] = value[static_cast<unsigned char>(c)];
            if (v[k] < 0) return std::nullopt;
        }
        // Joins the four values into 24 bits, first character highest. "TQ==" has values 19 and
        // 16, so n is 5046272 and n >> 16 is 77, the letter M; with two pads the lower two bytes
        // are not written.
        const unsigned n = static_cast<unsigned>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        out += static_cast<char>(n >> 16);
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    if (out.size() > maxBytes) return std::nullopt;
    return out;
}

SubmissionParse parseSubmission(std::string_view body) {
    SubmissionParse result;
    // The limit works out at 5600596 bytes, while the longest permitted replay takes 5592408 in
    // base64, leaving 8188 for the other fields and the punctuation.
    if (body.size() > kMaxSubmissionBytes) {
        result.error = "the submission is larger than a replay may be";
        return result;
    }
    std::map<std::string, std::string> strings;
    std::map<std::string, std::int64_t> numbers;
    if (!FlatObjectReader(body).read(strings, numbers, result.error)) return result;
    // A known field of the wrong type is caught here too: a numeric "player" lands in the numbers
    // map, where it counts as unknown.
    for (const auto& [key, v] : strings)
        if (key != "player" && key != "secret" && key != "name" && key != "replay") {
            result.error = "unknown field \"" + key + "\"";
            return result;
        }
    for (const auto& [key, v] : numbers)
        if (key != "claimed_score") {
            result.error = "unknown field \"" + key + "\"";
            return result;
        }
    Submission s;
    // Indexing the map gives an empty string for a missing field. That fails the id and secret
    // checks below, while an empty name is let through as left out.
    s.playerId = strings["player"];
    s.secret = strings["secret"];
    s.name = strings["name"];
    if (!validPlayerId(s.playerId)) {
        result.error = "\"player\" must be 32 lower-case hex digits";
        return result;
    }
    if (!validSecret(s.secret)) {
        result.error = "\"secret\" must be 64 lower-case hex digits";
        return result;
    }
    if (!s.name.empty() && !validDisplayName(s.name)) {
        result.error =
            "the display name must be 3 to 16 letters, digits, spaces, '-', '_' or '.', not starting or "
            "ending with a space";
        return result;
    }
    // Presence is tested first, because indexing a missing key would yield 0, a valid score. The
    // upper bound is the largest signed 32-bit value.
    if (!numbers.count("claimed_score") || numbers["claimed_score"] < 0 ||
        numbers["claimed_score"] > 2147483647) {
        result.error = "\"claimed_score\" must be a whole number from 0 to 2147483647";
        return result;
    }
    s.claimedScore = numbers["claimed_score"];
    std::optional<std::string> replay = base64Decode(strings["replay"], kMaxReplayBytes);
    if (!replay) {
        // Repeats base64Decode's size test to tell the two refusals apart, as nullopt gives no
        // reason. The shift by 20 turns 4194304 bytes into 4.
        result.error = strings["replay"].size() / 4 * 3 > kMaxReplayBytes + 2
                           ? "the replay is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB"
                           : "\"replay\" is not base64";
        return result;
    }
    if (replay->empty()) {
        result.error = "\"replay\" is empty";
        return result;
    }
    s.replay = std::move(*replay);
    result.submission = std::move(s);
    return result;
}

}  // namespace mw::scores
