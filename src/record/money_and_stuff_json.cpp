/*
 * Writes a progress record as one line of JSON and parses such a line back. Output is put together
 * as text, with the experience going through jsonDouble, which picks the number of digits.
 * JsonParser reads just this one object form by recursive descent: its helpers move a shared
 * position, return false on failure and leave the first error in error_, which parse() hands to
 * the caller. Fields may come in any order, so the rules that tie them together are checked only
 * after the whole text has been read.
 */
#include "record/money_and_stuff_json.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace mw {
namespace {

// General format with `precision` significant digits, in the runtime's style.
std::string generalFormat(double value, int precision) {
    char buf[64];
    // %e prints one digit before the point, hence precision - 1. For 123.4 at 15 digits this gives
    // "1.23400000000000e+02", from which the digits "1234" and exponent 2 are taken.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    std::string s = buf;
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits.push_back(s[i]);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    int point = exponent + 1;  // digits before the decimal point
    // At 15 digits, 1e15 has point 16 and becomes "1E+15", while 0.0001 has point -3 and is still
    // written out; 0.00001 has point -4 and becomes "1E-05".
    if (point > precision || point < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        char exp[16];
        // At least two exponent digits, more when needed, and always a sign.
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    } else if (point <= 0) {
        // For 0.05 the exponent is -2 and point is -1, so one zero goes between "0." and "5".
        out += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= point) {
        // Zeros trimmed from the digits are put back: 1500 has digits "15" and point 4, so two are
        // added.
        out += digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    return out;
}

// Good for a single parse, since the position and the error are never reset. It holds a view, so
// the text must outlive it.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    ParsedProgressJson parse() {
        ParsedProgressJson out;
        // The fields are filled in as they are read, so after a failure the record may be half
        // complete; ok tells the caller whether to use it.
        if (!object(out)) {
            out.ok = false;
            out.error = error_;
            return out;
        }
        out.ok = true;
        return out;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;

    bool fail(const std::string& why) {
        // Only the first message is kept, so an outer step that also fails cannot replace the
        // precise one. Positions count from 1.
        if (error_.empty()) error_ = why + " at character " + std::to_string(pos_ + 1);
        return false;
    }
    // A record that parses but does not make sense: no position to point at.
    bool wrong(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    void space() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Skips blanks even when the character does not match, but never consumes the character
    // itself; that is left to the caller.
    bool peek(char c) {
        space();
        return pos_ < text_.size() && text_[pos_] == c;
    }
    bool expect(char c) {
        if (!peek(c)) return fail(std::string("expected '") + c + "'");
        ++pos_;
        return true;
    }
    // Does not check what follows the word: in "nullx" the "x" is caught by the next step, which
    // wants a comma or a closing brace.
    bool word(std::string_view w) {
        space();
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }
    bool string(std::string& out) {
        if (!expect('"')) return false;
        out.clear();
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // A backslash is refused, not decoded; the field names and special numbers used here
            // need none.
            if (text_[pos_] == '\\') return fail("escapes are not used in this form");
            out.push_back(text_[pos_++]);
        }
        if (pos_ >= text_.size()) return fail("unterminated string");
        ++pos_;
        return true;
    }
    // A JSON number's text.
    bool numberText(std::string_view& out, bool& integral) {
        space();
        size_t start = pos_;
        // Turns false at a fraction or an exponent, so int32 refuses 1.0 and 1e3 even though their
        // values are whole.
        integral = true;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        // Marks the place after the sign, so that a lone "-" and "-01" are caught as well as an
        // empty number and "01".
        size_t digits = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        if (pos_ == digits) return fail("expected a number");
        if (text_[digits] == '0' && pos_ - digits > 1) return fail("leading zero");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            integral = false;
            size_t frac = ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            if (pos_ == frac) return fail("expected digits after '.'");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            integral = false;
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            size_t exp = pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            if (pos_ == exp) return fail("expected an exponent");
        }
        out = text_.substr(start, pos_ - start);
        return true;
    }
    bool int32(int32_t& out) {
        std::string_view t;
        bool integral = false;
        if (!numberText(t, integral)) return false;
        if (!integral) return fail("expected a whole number");
        // from_chars ignores the locale and reports overflow: 2147483647 is accepted, 2147483648
        // is not.
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (ec != std::errc() || end != t.data() + t.size()) return fail("number out of the Int32 range");
        return true;
    }
    bool dbl(double& out) {
        space();
        // Accepts the three quoted forms that jsonDouble writes. peek leaves the quote in place
        // for string() to consume.
        if (peek('"')) {
            std::string s;
            if (!string(s)) return false;
            if (s == "NaN")
                out = std::nan("");
            else if (s == "Infinity")
                out = HUGE_VAL;
            else if (s == "-Infinity")
                out = -HUGE_VAL;
            else
                return fail("expected a number");
            return true;
        }
        std::string_view t;
        bool integral = false;
        if (!numberText(t, integral)) return false;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        if (ec != std::errc() || end != t.data() + t.size()) return fail("number out of the Double range");
        return true;
    }
    bool boolean(bool& out) {
        if (word("true"))
            out = true;
        else if (word("false"))
            out = false;
        else
            return fail("expected true or false");
        return true;
    }
    // The item reader is passed as a member function pointer, so one loop serves both the keys and
    // the flags.
    template <typename T, typename F>
    bool list(std::vector<T>& out, F item) {
        if (!expect('[')) return false;
        // An empty list is recognised only here. After a comma an item must follow, so "[1,]"
        // fails.
        if (peek(']')) {
            ++pos_;
            return true;
        }
        for (;;) {
            T v{};
            if (!(this->*item)(v)) return false;
            out.push_back(v);
            if (peek(',')) {
                ++pos_;
                continue;
            }
            return expect(']');
        }
    }

    bool object(ParsedProgressJson& out) {
        if (!expect('{')) return false;
        bool money = false, skins = false, exp = false, values = false, nullRoot = false, skinsNull = false;
        std::vector<int32_t> keys;
        std::vector<bool> flags;
        for (bool first = true;; first = false) {
            // A closing brace may follow the opening one directly, but not a comma: after a comma
            // the loop demands another name.
            if (first && peek('}')) {
                ++pos_;
                break;
            }
            std::string name;
            if (!string(name) || !expect(':')) return false;
            // The pointer does two jobs: the flag it leads to catches a repeated field, and its
            // address selects below how the value is read.
            bool* seen = name == "total_money" ? &money
                         : name == "skines"    ? &skins
                         : name == "exp"       ? &exp
                         : name == "values"    ? &values
                         : name == "null"      ? &nullRoot
                                               : nullptr;
            if (!seen) return fail("unknown field \"" + name + "\"");
            if (*seen) return fail("field \"" + name + "\" given twice");
            *seen = true;
            if (seen == &money) {
                if (!int32(out.record.total_money)) return false;
            } else if (seen == &exp) {
                if (!dbl(out.record.exp)) return false;
            } else if (seen == &skins) {
                if (word("null"))
                    skinsNull = true;
                else if (!list(keys, &JsonParser::int32))
                    return false;
            } else if (seen == &values) {
                std::vector<char> raw;
                if (!list(raw, &JsonParser::flag)) return false;
                for (char c : raw) flags.push_back(c != 0);
            } else {
                bool b = false;
                if (!boolean(b)) return false;
                if (!b) return fail("\"null\" must be true");
            }
            if (peek(',')) {
                ++pos_;
                continue;
            }
            if (!expect('}')) return false;
            break;
        }
        // Blanks after the closing brace are allowed, anything else is not.
        space();
        if (pos_ != text_.size()) return fail("text after the record");
        if (nullRoot) {
            // Checked at the end because "null" may come before or after the other fields.
            if (money || skins || exp || values) return wrong("a null record has no other fields");
            out.noRecord = true;
            return true;
        }
        if (!money || !skins || !exp) return wrong("the record needs total_money, skines and exp");
        if (skinsNull) {
            if (values) return wrong("a null map has no values");
            out.record.skines = SkinMap::null();
            return true;
        }
        // Keys and flags are paired by index, so the counts must match. Without a values list each
        // key is stored as true.
        if (values && flags.size() != keys.size()) return wrong("values and skines differ in length");
        // Adding in list order builds the map the way a new one would grow. add returns false for
        // a key already there, which is how a repeated skin shows up.
        for (size_t i = 0; i < keys.size(); ++i)
            if (!out.record.skines.add(keys[i], values ? flags[i] : true))
                return wrong("skin " + std::to_string(keys[i]) + " listed twice");
        return true;
    }

    // Wraps boolean() in the signature that list() needs for its char items.
    bool flag(char& out) {
        bool b = false;
        if (!boolean(b)) return false;
        out = b ? 1 : 0;
        return true;
    }
};

}  // namespace

std::string jsonDouble(double value) {
    // JSON has no numbers for these, so they become strings. They must be handled before
    // generalFormat, which relies on finding an exponent in the printed text.
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    // The comparison is true for both zeros, so the sign bit decides between them.
    if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";
    // 0.1 reads back exactly from 15 digits and stays "0.1". The sum of 0.1 and 0.2 would shorten
    // to "0.3", a different double, so it is written with 17 digits as 0.30000000000000004.
    std::string s = generalFormat(value, 15);
    if (std::strtod(s.c_str(), nullptr) != value) s = generalFormat(value, 17);
    // 137 becomes "137.0", while "1E+15" already has its exponent and is left alone.
    if (s.find_first_of(".E") == std::string::npos) s += ".0";
    return s;
}

std::string progressJson(const MoneyAndStuff& record) {
    std::string out = "{\"total_money\":" + std::to_string(record.total_money) + ",\"skines\":";
    const SkinMap& skins = record.skines;
    if (skins.isNull()) {
        out += "null";
    } else {
        // Found out while the keys are written, so the second loop runs only when the values list
        // is needed.
        bool anyFalse = false;
        out += "[";
        for (size_t i = 0; i < skins.entries().size(); ++i) {
            if (i) out += ",";
            out += std::to_string(skins.entries()[i].key);
            anyFalse = anyFalse || !skins.entries()[i].value;
        }
        out += "]";
        if (anyFalse) {
            out += ",\"values\":[";
            for (size_t i = 0; i < skins.entries().size(); ++i) {
                if (i) out += ",";
                out += skins.entries()[i].value ? "true" : "false";
            }
            out += "]";
        }
    }
    out += ",\"exp\":" + jsonDouble(record.exp) + "}";
    return out;
}

std::string noProgressJson() {
    return "{\"null\":true}";
}

ParsedProgressJson parseProgressJson(std::string_view text) {
    return JsonParser(text).parse();
}

}  // namespace mw
