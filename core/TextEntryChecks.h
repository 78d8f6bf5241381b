#pragma once
// The checks that the settings dialogs run on typed numbers when a box loses the focus. The
// window passes its box's text by reference and the setting's current value as text; on a
// rejected entry the check shows its message (exclamation icon, OK, title "Varnix") and, where
// said, puts the previous value back into the text, which the window then shows.
//
//   CheckNumberEntry(text, previous)    1 accepted, 0 rejected ("Please enter a number!")
//   CheckNumberOrBlank(text, previous)  1 accepted (a number or no characters at all),
//                                       0 rejected ("Please, only enter a number or a blank!")
//   CheckLongOverflow(text, previous)   1 rejected: |value| > 2E+9 or more than 20 characters
//                                       without the blanks around; 0 accepted
//   CheckRealOverflow(text)             1 rejected: |value| > 1E+307 or more than 20
//                                       characters; 0 accepted; the text is left as it is
// The two overflow checks answer in the opposite sense to the number checks.
//
// A number is a plain decimal number (sign, digits, decimal point, exponent) with optional
// blanks around it; a text of blanks only is not a number. A number beyond the range of a
// double is not a number either.
#include <cstdint>
#include <string>
#include <string_view>

namespace varnix {

bool IsNumberText(std::string_view text, double& value);

std::int16_t CheckNumberEntry(std::string& text, const std::string& previous);
std::int16_t CheckNumberOrBlank(std::string& text, const std::string& previous);
std::int16_t CheckLongOverflow(std::string& text, const std::string& previous);
std::int16_t CheckRealOverflow(const std::string& text);

} // namespace varnix
