#pragma once
// The value a caller passes to a put member: a number, a text or nothing. Members convert
// it to what they store; a text that is no number fails with the type-mismatch error.
#include <string>
#include <variant>

namespace platform {

class Variant {
public:
    Variant() = default;
    Variant(double v) : value_(v) {}
    Variant(int v) : value_(static_cast<double>(v)) {}
    Variant(bool v) : value_(v ? -1.0 : 0.0) {}
    // A text is copied (or moved) once, straight into place.
    Variant(const std::string& v) : value_(std::in_place_type<std::string>, v) {}
    Variant(std::string&& v) : value_(std::in_place_type<std::string>, std::move(v)) {}
    Variant(const char* v) : value_(std::in_place_type<std::string>, v) {}

    // Empty converts to 0; a text converts when it is a plain decimal number.
    double toDouble() const;
    // Empty converts to ""; a number to its general number text.
    std::string toString() const;
    // The text held, when the variant holds one (no copy); else nullptr.
    const std::string* text() const { return std::get_if<std::string>(&value_); }

private:
    std::variant<std::monostate, double, std::string> value_;
};

} // namespace platform
