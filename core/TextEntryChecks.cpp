/*
 * Checks typed numbers and shows a message for a bad entry. The two number checks rest on
 * IsNumberText and the two overflow checks on overflows(), each with its own limit. Apart from
 * CheckRealOverflow, a rejecting check also puts the previous text back.
 */
#include "core/TextEntryChecks.h"

#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <cmath>
#include <cstdlib>

namespace varnix {

namespace {

std::string_view trimBlanks(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

void warn(const std::string& text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
}

const char* const kOverflow = "Overflow.  Enter a smaller number";

// The overflow test: too large in value or too long as text.
bool overflows(const std::string& text, double limit)
{
    const std::string_view trimmed = trimBlanks(text);
    // Length is tested before value: 21 zeros are refused although they amount to 0.
    if (trimmed.size() > 20)
        return true;
    double value = 0;
    // For 1e400 strtod gives infinity, which is above either limit. Text such as "abc" gives 0 and
    // passes, so finding non-numbers is left to the number checks.
    if (!IsNumberText(text, value)) {
        // Digits beyond the range of a double are no number, but certainly too large.
        value = std::strtod(std::string(trimmed).c_str(), nullptr);
    }
    return std::fabs(value) > limit;
}

} // namespace

bool IsNumberText(std::string_view text, double& value)
{
    const std::string_view trimmed = trimBlanks(text);
    return !trimmed.empty() && platform::ParseNumber(trimmed, value);
}

std::int16_t CheckNumberEntry(std::string& text, const std::string& previous)
{
    double value = 0;
    if (IsNumberText(text, value))
        return 1;
    warn("Please enter a number!");
    text = previous;
    return 0;
}

std::int16_t CheckNumberOrBlank(std::string& text, const std::string& previous)
{
    double value = 0;
    // Looks at the untrimmed text, so a single space goes on to IsNumberText and is rejected.
    if (text.empty() || IsNumberText(text, value))
        return 1;
    warn("Please, only enter a number or a blank!");
    text = previous;
    return 0;
}

std::int16_t CheckLongOverflow(std::string& text, const std::string& previous)
{
    // The limit itself is allowed: 2000000000 passes, 2000000001 does not.
    if (!overflows(text, 2e9))
        return 0;
    warn(kOverflow);
    text = previous;
    return 1;
}

std::int16_t CheckRealOverflow(const std::string& text)
{
    if (!overflows(text, 1e307))
        return 0;
    warn(kOverflow);
    return 1;
}

} // namespace varnix
