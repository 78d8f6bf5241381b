#pragma once
// Numbers the user types into the model window's boxes and input boxes. They follow the rule
// of the members that store them: a plain decimal number in the C locale, surrounding blanks
// allowed, finite ("1,5", "inf" and "1e999" are no numbers in any locale). A number is shown
// as its general number text (15 significant digits); a text left as shown stands for the
// exact value it was shown for, so confirming a box never rounds what the model holds.
#include <string>

namespace quillet {

// The number the text stands for; false when it is none.
bool ReadTypedNumber(const std::string& text, double& value);

// A number as shown in a box: its text, and the value it stands for while unchanged.
class ShownNumber {
public:
    ShownNumber() = default;
    explicit ShownNumber(double value);

    const std::string& text() const { return text_; }
    // The number `typed` stands for: the shown value when it is the text shown.
    bool read(const std::string& typed, double& value) const;

private:
    std::string text_;
    double value_ = 0;
    bool shown_ = false;
};

// The value's text in a COLUMNS line is wider than the 12 characters of an MPS number field.
bool TooLongForMpsField(double value);

// The warning about such a value.
inline const char* const kLongValueWarning =
    "The value entered is longer than is allowed in a standard MPS file.\r\nThis model can still be saved, but other "
    "programs which read MPS files may not be able to read it.";

} // namespace quillet
