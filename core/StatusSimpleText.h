#pragma once
// The status bar's one-text mode: one text across the whole bar in place of the five panels,
// which the model roads switch on while a modelling system runs. Kept without widgets so the
// roads can use it; the main window installs the callback that shows it.
#include <functional>
#include <string>

namespace varnix {

using StatusSimpleTextChanged = std::function<void(bool on, const std::string& text)>;
void SetStatusSimpleTextCallback(StatusSimpleTextChanged onChange);

// Switches the one-text mode on with `text`, or off (the five panels again).
void SetStatusSimpleText(bool on, const std::string& text = std::string());
bool StatusSimpleTextOn();
const std::string& StatusSimpleText();

} // namespace varnix
