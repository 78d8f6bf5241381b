/*
 * Holds the one-text mode's flag and text and reports each setting of them to the callback, if one
 * is installed.
 */
#include "core/StatusSimpleText.h"

namespace varnix {

namespace {
bool simpleOn = false;
std::string simpleText;
StatusSimpleTextChanged callback;
} // namespace

void SetStatusSimpleTextCallback(StatusSimpleTextChanged onChange)
{
    callback = std::move(onChange);
}

void SetStatusSimpleText(bool on, const std::string& text)
{
    simpleOn = on;
    // Switching off drops the text, whatever was passed.
    simpleText = on ? text : std::string();
    if (callback)
        callback(simpleOn, simpleText);
}

bool StatusSimpleTextOn()
{
    return simpleOn;
}

const std::string& StatusSimpleText()
{
    return simpleText;
}

} // namespace varnix
