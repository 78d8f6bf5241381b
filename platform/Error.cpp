/*
 * Builds run-time errors and throws two of the runtime's own with fixed texts.
 */
#include "platform/Error.h"

namespace platform {

// The base copies the text before the member takes it over by move.
Error::Error(std::int32_t number, std::string source, std::string description)
    : std::runtime_error(description), number_(number), source_(std::move(source)),
      description_(std::move(description))
{
}

void raiseSubscriptError(const std::string& source)
{
    throw Error(kErrSubscript, source, "Subscript out of range");
}

void raiseTypeMismatch(const std::string& source)
{
    throw Error(kErrTypeMismatch, source, "Type mismatch");
}

} // namespace platform
