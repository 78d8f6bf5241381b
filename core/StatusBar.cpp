/*
 * Keeps the status-bar texts in one shared object and passes changes to the installed callbacks.
 * Calls by key are turned into a 1-based panel number first, so both forms meet the same range
 * check, and the 0 of an unknown key is stopped there.
 */
#include "core/StatusBar.h"

#include <array>

namespace varnix {

namespace {
constexpr std::array<std::string_view, kStatusPanelCount> kKeys = {
    "ModelLoaded", "SelVariable", "SelConstraint", "SelObjective", "SelPoint"};
// Same order as kKeys, since one index picks a panel in both arrays.
constexpr std::array<std::string_view, kStatusPanelCount> kStartTexts = {
    "No model loaded.", "Variable: none.", "Constraint: none.", "Objective: none.", "Point: none"};

struct Bar {
    std::array<std::string, kStatusPanelCount> texts;
    StatusPanelChanged onChange;
    StatusBarRefresh onRefresh;
    Bar() { reset(); }
    void reset()
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = std::string(kStartTexts[i]);
    }
};

Bar& bar()
{
    // Built on the first call, so the start texts are there even if another file's static
    // initialisation asks first.
    static Bar b;
    return b;
}

// Gives StatusPanelText something lasting to refer to when the panel is unknown.
const std::string kEmpty;
} // namespace

std::string_view StatusPanelKey(int panel)
{
    if (panel < 1 || panel > kStatusPanelCount)
        return {};
    return kKeys[static_cast<std::size_t>(panel - 1)];
}

int StatusPanelIndex(std::string_view key)
{
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == key)
            return static_cast<int>(i) + 1;
    return 0;
}

void SetStatusBarCallbacks(StatusPanelChanged onChange, StatusBarRefresh onRefresh)
{
    bar().onChange = std::move(onChange);
    bar().onRefresh = std::move(onRefresh);
}

void SetStatusPanelText(int panel, const std::string& text)
{
    if (panel < 1 || panel > kStatusPanelCount)
        return;
    // Stored before the callback runs, so a callback that reads StatusPanelText sees the new text.
    bar().texts[static_cast<std::size_t>(panel - 1)] = text;
    if (bar().onChange)
        bar().onChange(panel, text);
}

void SetStatusPanelText(std::string_view key, const std::string& text)
{
    SetStatusPanelText(StatusPanelIndex(key), text);
}

const std::string& StatusPanelText(int panel)
{
    if (panel < 1 || panel > kStatusPanelCount)
        return kEmpty;
    return bar().texts[static_cast<std::size_t>(panel - 1)];
}

const std::string& StatusPanelText(std::string_view key)
{
    return StatusPanelText(StatusPanelIndex(key));
}

void RefreshStatusBar()
{
    if (bar().onRefresh)
        bar().onRefresh();
}

void ResetStatusPanels()
{
    // Only the texts go back; both callbacks stay installed.
    bar().reset();
}

} // namespace varnix
