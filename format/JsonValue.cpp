#include "JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kolt {

JsonValue JsonValue::MakeBool(bool value) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = value;
    return v;
}

JsonValue JsonValue::MakeNumber(double value) {
    JsonValue v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    return v;
}

JsonValue JsonValue::MakeString(std::string value) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.string_ = std::move(value);
    return v;
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> items) {
    JsonValue v;
    v.kind_ = Kind::Array;
    v.items_ = std::move(items);
    return v;
}

JsonValue JsonValue::MakeObject(std::vector<std::pair<std::string, JsonValue>> members) {
    JsonValue v;
    v.kind_ = Kind::Object;
    v.members_ = std::move(members);
    return v;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members_)
        if (name == key) return &value;
    return nullptr;
}

const std::vector<JsonValue>& JsonValue::Items() const { return items_; }

const std::vector<std::pair<std::string, JsonValue>>& JsonValue::Members() const { return members_; }

std::optional<std::string> JsonValue::AsString() const {
    if (kind_ != Kind::String) return std::nullopt;
    return string_;
}

std::optional<double> JsonValue::AsNumber() const {
    if (kind_ != Kind::Number) return std::nullopt;
    return number_;
}

std::optional<bool> JsonValue::AsBool() const {
    if (kind_ != Kind::Bool) return std::nullopt;
    return bool_;
}

std::optional<std::string> JsonValue::StringAt(std::string_view key) const {
    const JsonValue* v = Find(key);
    return v ? v->AsString() : std::nullopt;
}

std::optional<double> JsonValue::NumberAt(std::string_view key) const {
    const JsonValue* v = Find(key);
    return v ? v->AsNumber() : std::nullopt;
}

namespace {

// Recursive descent over the text; the depth bound keeps a hostile file of
// ten thousand '[' from exhausting the stack.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document(std::string* error) {
        SkipBlanks();
        std::optional<JsonValue> value = Value(0);
        if (value) {
            SkipBlanks();
            if (pos_ != text_.size()) Fail("unexpected text after the value");
        }
        if (!error_.empty()) {
            if (error) *error = Where() + ": " + error_;
            return std::nullopt;
        }
        return value;
    }

private:
    static constexpr int kMaxDepth = 64;

    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;

    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    std::string Where() const {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipBlanks() {
        while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::optional<JsonValue> Value(int depth) {
        if (depth > kMaxDepth) {
            Fail("nested too deeply");
            return std::nullopt;
        }
        switch (Peek()) {
            case '{': return Object(depth);
            case '[': return Array(depth);
            case '"': {
                std::optional<std::string> s = String();
                if (!s) return std::nullopt;
                return JsonValue::MakeString(std::move(*s));
            }
            case 't':
                if (Literal("true")) return JsonValue::MakeBool(true);
                break;
            case 'f':
                if (Literal("false")) return JsonValue::MakeBool(false);
                break;
            case 'n':
                if (Literal("null")) return JsonValue();
                break;
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number();
                break;
        }
        Fail(AtEnd() ? "unexpected end of the text" : "expected a value");
        return std::nullopt;
    }

    std::optional<JsonValue> Object(int depth) {
        ++pos_;  // '{'
        std::vector<std::pair<std::string, JsonValue>> members;
        SkipBlanks();
        if (Peek() == '}') {
            ++pos_;
            return JsonValue::MakeObject(std::move(members));
        }
        for (;;) {
            SkipBlanks();
            if (Peek() != '"') {
                Fail("expected a member name in quotes");
                return std::nullopt;
            }
            std::optional<std::string> key = String();
            if (!key) return std::nullopt;
            SkipBlanks();
            if (Peek() != ':') {
                Fail("expected ':'");
                return std::nullopt;
            }
            ++pos_;
            SkipBlanks();
            std::optional<JsonValue> value = Value(depth + 1);
            if (!value) return std::nullopt;
            members.emplace_back(std::move(*key), std::move(*value));
            SkipBlanks();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == '}') {
                ++pos_;
                return JsonValue::MakeObject(std::move(members));
            }
            Fail("expected ',' or '}'");
            return std::nullopt;
        }
    }

    std::optional<JsonValue> Array(int depth) {
        ++pos_;  // '['
        std::vector<JsonValue> items;
        SkipBlanks();
        if (Peek() == ']') {
            ++pos_;
            return JsonValue::MakeArray(std::move(items));
        }
        for (;;) {
            SkipBlanks();
            std::optional<JsonValue> value = Value(depth + 1);
            if (!value) return std::nullopt;
            items.push_back(std::move(*value));
            SkipBlanks();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ']') {
                ++pos_;
                return JsonValue::MakeArray(std::move(items));
            }
            Fail("expected ',' or ']'");
            return std::nullopt;
        }
    }

    std::optional<JsonValue> Number() {
        size_t start = pos_;
        if (Peek() == '-') ++pos_;
        if (Peek() == '0') {
            ++pos_;
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9') ++pos_;
        } else {
            Fail("expected a digit");
            return std::nullopt;
        }
        if (Peek() == '.') {
            ++pos_;
            if (!(Peek() >= '0' && Peek() <= '9')) {
                Fail("expected a digit after '.'");
                return std::nullopt;
            }
            while (Peek() >= '0' && Peek() <= '9') ++pos_;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!(Peek() >= '0' && Peek() <= '9')) {
                Fail("expected a digit in the exponent");
                return std::nullopt;
            }
            while (Peek() >= '0' && Peek() <= '9') ++pos_;
        }
        // strtod needs a terminated copy; numbers are short.
        std::string digits(text_.substr(start, pos_ - start));
        double value = std::strtod(digits.c_str(), nullptr);
        if (!std::isfinite(value)) value = 0;
        return JsonValue::MakeNumber(value);
    }

    static void AppendUtf8(std::string& out, unsigned long cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::optional<unsigned long> Hex4() {
        if (pos_ + 4 > text_.size()) {
            Fail("short \\u escape");
            return std::nullopt;
        }
        unsigned long value = 0;
        auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
        if (ec != std::errc() || end != text_.data() + pos_ + 4) {
            Fail("bad \\u escape");
            return std::nullopt;
        }
        pos_ += 4;
        return value;
    }

    std::optional<std::string> String() {
        ++pos_;  // opening quote
        std::string out;
        for (;;) {
            if (AtEnd()) {
                Fail("unterminated string");
                return std::nullopt;
            }
            // A run of plain characters goes in at once.
            size_t plain = pos_;
            while (plain < text_.size() && text_[plain] != '"' && text_[plain] != '\\' &&
                   static_cast<unsigned char>(text_[plain]) >= 0x20)
                ++plain;
            out.append(text_.substr(pos_, plain - pos_));
            pos_ = plain;
            if (AtEnd()) continue;
            char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) {
                --pos_;
                Fail("control character in a string");
                return std::nullopt;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd()) {
                Fail("unterminated string");
                return std::nullopt;
            }
            char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::optional<unsigned long> cp = Hex4();
                    if (!cp) return std::nullopt;
                    if (*cp >= 0xD800 && *cp < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                        pos_ += 2;
                        std::optional<unsigned long> low = Hex4();
                        if (!low) return std::nullopt;
                        if (*low >= 0xDC00 && *low < 0xE000) {
                            AppendUtf8(out, 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00));
                        } else {
                            AppendUtf8(out, 0xFFFD);
                            AppendUtf8(out, *low >= 0xD800 && *low < 0xE000 ? 0xFFFD : *low);
                        }
                    } else if (*cp >= 0xD800 && *cp < 0xE000) {
                        AppendUtf8(out, 0xFFFD);  // a lone surrogate
                    } else {
                        AppendUtf8(out, *cp);
                    }
                    break;
                }
                default:
                    --pos_;
                    Fail("unknown escape in a string");
                    return std::nullopt;
            }
        }
    }
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) {
    return JsonParser(text).Document(error);
}

}  // namespace kolt
