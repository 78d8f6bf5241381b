/*
 * Parses typed text into doubles and pairs a displayed text with its exact value, so that 1/3
 * shown with 15 digits still reads back as 1/3.
 */
#include "lpmodel/editor/TypedNumbers.h"

#include "platform/Error.h"
#include "platform/NumberFormat.h"
#include "platform/Variant.h"

namespace quillet {

bool ReadTypedNumber(const std::string& text, double& value)
{
    try {
        // When the conversion throws, the assignment never happens and the caller's value stays as
        // it was.
        value = platform::Variant(text).toDouble();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

ShownNumber::ShownNumber(double value) : text_(platform::Text(value)), value_(value), shown_(true)
{
}

bool ShownNumber::read(const std::string& typed, double& value) const
{
    if (shown_ && typed == text_) {
        value = value_;
        return true;
    }
    return ReadTypedNumber(typed, value);
}

bool TooLongForMpsField(double value)
{
    return platform::Format(value, "#########0.##########").size() > 12;
}

} // namespace quillet
