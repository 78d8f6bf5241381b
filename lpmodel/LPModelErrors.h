#pragma once
// The library's numbered errors of its queries: the component error base plus 530 to 533.
// (The reader's errors, 513 to 527, go to its continue question and never leave the library.)
#include "platform/Error.h"

#include <cstdint>
#include <string>

namespace quillet {

// The numbers of the queries' range errors.
inline const std::int32_t kErrColumnRange = platform::componentError(530);
inline const std::int32_t kErrColumnElementRange = platform::componentError(531);
inline const std::int32_t kErrRowRange = platform::componentError(532);
inline const std::int32_t kErrRowElementRange = platform::componentError(533);

[[noreturn]] void raiseRowRange(std::int32_t i, std::int32_t numRows);
[[noreturn]] void raiseShortRowRange();
[[noreturn]] void raiseRowElementRange(std::int32_t k, std::int32_t numElements);
[[noreturn]] void raiseColumnRange(std::int32_t j, std::int32_t numCols);
[[noreturn]] void raiseShortColumnRange();
[[noreturn]] void raiseColumnElementRange(std::int32_t k, std::int32_t numElements);
[[noreturn]] void raiseNoBindingRows();
[[noreturn]] void raiseBindingIndex(std::int32_t i, std::int32_t count);
[[noreturn]] void raiseNoNonBindingRows();
[[noreturn]] void raiseNonBindingIndex(std::int32_t i, std::int32_t count);

} // namespace quillet
