#pragma once
// The library's numbered errors: the component error base plus 513 to 533.
#include "platform/Error.h"

#include <cstdint>
#include <string>

namespace quillet {

// Numbers shared by the reader and the members of the store.
inline const std::int32_t kErrTooFewTokens = platform::componentError(513);
inline const std::int32_t kErrRowType = platform::componentError(514);
inline const std::int32_t kErrDuplicateRow = platform::componentError(515);
inline const std::int32_t kErrTokenCount = platform::componentError(516);
inline const std::int32_t kErrNoRowsYet = platform::componentError(517);
inline const std::int32_t kErrNoSuchRow = platform::componentError(518);
inline const std::int32_t kErrNotNumeric = platform::componentError(519);
inline const std::int32_t kErrNoColumnsYet = platform::componentError(520);
inline const std::int32_t kErrNoSuchColumn = platform::componentError(521);
inline const std::int32_t kErrBoundCode = platform::componentError(522);
inline const std::int32_t kErrNoRows = platform::componentError(522);
inline const std::int32_t kErrNoColumns = platform::componentError(523);
inline const std::int32_t kErrNoElements = platform::componentError(524);
inline const std::int32_t kErrColumnBoundsReversed = platform::componentError(525);
inline const std::int32_t kErrEmptyRowsOrColumns = platform::componentError(526);
inline const std::int32_t kErrRowBoundsReversed = platform::componentError(527);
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
