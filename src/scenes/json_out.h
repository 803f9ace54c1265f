/*
 * Builds JSON by appending to one string through chained calls. A single flag, first_, decides
 * whether a comma is due: opening a bracket sets it, and writing a key or a list element clears
 * it. Nesting needs no stack, because a bracket that has just closed is itself an element of its
 * parent, so the next sibling there needs a comma. The caller must balance the begin and end
 * calls, as nothing checks them.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace mw {

// A small writer of one-line JSON, for the state report.
class JsonOut {
public:
    JsonOut& begin() { return open('{'); }
    JsonOut& end() { return close('}'); }
    // The parameter hides the member function key, hence this->.
    JsonOut& beginList(std::string_view key) { return this->key(key).open('['); }
    JsonOut& beginObject(std::string_view key) { return this->key(key).open('{'); }
    // For an object inside a list: it has no key but still needs the comma, which begin() leaves
    // out for the outermost object.
    JsonOut& beginObject() { return comma().open('{'); }
    JsonOut& endList() { return close(']'); }

    JsonOut& field(std::string_view k, bool v) { return key(k).raw(v ? "true" : "false"); }
    JsonOut& field(std::string_view k, int v) { return key(k).raw(std::to_string(v)); }
    JsonOut& field(std::string_view k, long long v) { return key(k).raw(std::to_string(v)); }
    JsonOut& field(std::string_view k, unsigned long long v) { return key(k).raw(std::to_string(v)); }
    JsonOut& field(std::string_view k, double v) { return key(k).number(v); }
    JsonOut& field(std::string_view k, float v) { return key(k).number(v); }
    JsonOut& field(std::string_view k, std::string_view v) { return key(k).string(v); }
    // Without this overload a string literal would pick the bool one, since pointer to bool is a
    // built-in conversion and is preferred to building a string_view.
    JsonOut& field(std::string_view k, const char* v) { return field(k, std::string_view(v)); }
    JsonOut& item(int v) { return comma().raw(std::to_string(v)); }
    JsonOut& null(std::string_view k) { return key(k).raw("null"); }

    const std::string& str() const { return out_; }

private:
    JsonOut& open(char c) {
        out_ += c;
        first_ = true;
        return *this;
    }
    JsonOut& close(char c) {
        out_ += c;
        first_ = false;
        return *this;
    }
    JsonOut& comma() {
        if (!first_) out_ += ',';
        first_ = false;
        return *this;
    }
    // The comma goes before the key, so the value is appended bare: fields a = 1 and b = 2 give
    // {"a":1,"b":2}.
    JsonOut& key(std::string_view k) {
        comma().string(k);
        out_ += ':';
        return *this;
    }
    JsonOut& raw(std::string_view s) {
        out_ += s;
        return *this;
    }
    JsonOut& number(double v) {
        // JSON has no infinity or NaN. Nine significant digits are enough to restore any float
        // exactly.
        if (!std::isfinite(v)) return raw("null");
        char b[32];
        std::snprintf(b, sizeof b, "%.9g", v);
        return raw(b);
    }
    JsonOut& string(std::string_view s) {
        out_ += '"';
        for (char c : s) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                out_ += b;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }
    std::string out_;
    bool first_ = true;
};

}  // namespace mw
