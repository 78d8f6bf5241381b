#pragma once
// A run-time error with a number, a source and a description, as raised by the library
// members and by the runtime itself (subscript out of range, type mismatch, overflow).
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    Error(std::int32_t number, std::string source, std::string description);

    std::int32_t number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

private:
    std::int32_t number_;
    std::string source_;
    std::string description_;
};

// Numbers of the runtime's own errors.
inline constexpr std::int32_t kErrOverflow = 6;
inline constexpr std::int32_t kErrSubscript = 9;
inline constexpr std::int32_t kErrTypeMismatch = 13;

// A component error: the base 0x80040000 plus an offset, as a signed 32-bit status code.
constexpr std::int32_t componentError(std::int32_t offset)
{
    return static_cast<std::int32_t>(0x80040000u + static_cast<std::uint32_t>(offset));
}

[[noreturn]] void raiseSubscriptError(const std::string& source);
[[noreturn]] void raiseTypeMismatch(const std::string& source);

// CR LF, the line break inside messages and written text files.
inline constexpr const char* kCrLf = "\r\n";

} // namespace platform
