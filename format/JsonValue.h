#pragma once
// A parsed JSON document: the few value kinds of JSON, with look-ups that
// answer "absent" instead of failing, so that a reader of a damaged sidecar
// can take what is there and report the rest.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolt {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue MakeBool(bool value);
    static JsonValue MakeNumber(double value);
    static JsonValue MakeString(std::string value);
    static JsonValue MakeArray(std::vector<JsonValue> items);
    static JsonValue MakeObject(std::vector<std::pair<std::string, JsonValue>> members);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsArray() const { return kind_ == Kind::Array; }

    // The member of an object (the first, if a key repeats), or nullptr.
    const JsonValue* Find(std::string_view key) const;
    const std::vector<JsonValue>& Items() const;
    const std::vector<std::pair<std::string, JsonValue>>& Members() const;

    std::optional<std::string> AsString() const;
    std::optional<double> AsNumber() const;
    std::optional<bool> AsBool() const;

    // Shorthands for an object's member of a given kind.
    std::optional<std::string> StringAt(std::string_view key) const;
    std::optional<double> NumberAt(std::string_view key) const;

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

// Parses one JSON text (RFC 8259). On failure returns nothing and says where
// and why in error ("line 3, column 14: expected ':'").
std::optional<JsonValue> ParseJson(std::string_view text, std::string* error);

}  // namespace kolt
