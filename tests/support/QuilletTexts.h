#pragma once
// Texts of the model library that tests of several folders script answers for.

namespace testing_support {

// The offer to simplify after a read that ended normally.
inline const char* const kSimplifyOffer =
    "Do you want to simplify the model?\r\nThis will remove empty rows and columns, and will convert any rows with "
    "just one element into equivalent column bounds";

} // namespace testing_support
