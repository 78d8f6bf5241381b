/*
 * Keeps a table from window names to close functions, and two handlers for centring and for moving
 * the focus. Windows and the main window fill these in; the calling code then closes, centres or
 * moves on without knowing a widget. A call made before its handler is installed does nothing.
 */
#include "core/Windows.h"

#include <cmath>
#include <map>

namespace varnix {

namespace {
std::map<std::string, CloseWindowFunction>& registry()
{
    // Built on the first call, so a registration made during static initialisation already finds
    // the table.
    static std::map<std::string, CloseWindowFunction> r;
    return r;
}
std::function<void()>& centerHandler()
{
    static std::function<void()> h;
    return h;
}
std::function<void()>& focusNextHandler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void RegisterWindow(const std::string& name, CloseWindowFunction close)
{
    registry()[name] = std::move(close);
}

void UnregisterWindow(const std::string& name)
{
    registry().erase(name);
}

bool IsWindowLoaded(const std::string& name)
{
    return registry().count(name) != 0;
}

const std::vector<std::string>& UnloadOrder()
{
    static const std::vector<std::string> order = {
        "frmChangeABound", "frmChangeBounds", "frmChangeSamplingBehavior", "frmChangeVariableValue",
        "frmConvexEnclosureResults", "frmFeasible", "frmGamsModelFile", "frmGetLanguagePath",
        "frmHelp", "frmHistogram", "frmHistogramChoice", "frmHistSetup", "frmPointsWorkshop",
        "frmProfile", "frmProfileError", "frmRegion", "frmProgress", "frmSample", "frmShape",
        "frmSortConstraints", "frmSortObjectives", "frmSortVariables", "frmStatistics", "frmTitle",
        "frmTrace"};
    return order;
}

void UnloadAllForms()
{
    for (const std::string& name : UnloadOrder()) {
        auto it = registry().find(name);
        if (it == registry().end())
            continue;
        // Copy: the close function usually unregisters the window, which destroys the original.
        CloseWindowFunction close = it->second;
        // An empty function is skipped, because calling it would throw std::bad_function_call.
        if (close)
            close();
    }
}

FormPosition CenteredPosition(int screenWidth, int screenHeight, int formWidth, int formHeight)
{
    // Rounding to the nearest integer, halves to even (the default rounding mode).
    const long height90 = std::lrint(0.9 * screenHeight);
    FormPosition p;
    // For a screen of 1920 x 1080 and a form of 400 x 300: top = 972 / 2 - 150 = 336, left = 960 -
    // 200 = 760.
    p.top = static_cast<int>(height90 / 2 - formHeight / 2);
    p.left = screenWidth / 2 - formWidth / 2;
    return p;
}

void SetCenterActiveFormHandler(std::function<void()> handler)
{
    centerHandler() = std::move(handler);
}

void CenterActiveForm()
{
    if (centerHandler())
        centerHandler()();
}

void SetFocusNextHandler(std::function<void()> handler)
{
    focusNextHandler() = std::move(handler);
}

void EnterAsTab(std::int16_t& keyCode)
{
    if (keyCode != 13)
        return;
    if (focusNextHandler())
        focusNextHandler()();
    // Enter is used up even when no handler is installed; other key codes pass through unchanged.
    keyCode = 0;
}

} // namespace varnix
