#pragma once
// A long operation's progress, as the engine sees it: the operation runs inside the handler
// that started it, shows its progress in the program's one progress window, yields to the
// event loop after each step and stops when the user presses Stop. No widgets here: the main
// window installs the progress window as the ProgressDisplay.
//
//   ProgressRun run("Progress: Analysis within Variable Bounds", 0, steps);
//   for (int i = 1; i <= steps; ++i) { ...; if (run.step(i)) break; }
//
// While a run lives the program is busy (no model road, unload or quit, see Busy.h); each step
// yields (events are pumped at most every ~25 ms, however often the operation steps) and
// reports whether Stop was pressed; the run's end sets StopNow and unloads the window, whether
// the operation was stopped or finished.
#include "core/Busy.h"

#include <string>

namespace varnix {

// What a progress window does for a run.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // Loads the window (StopNow false), sets its caption, range and message, and shows it
    // unless `visible` is false.
    virtual void start(const std::string& caption, float minimum, float maximum,
                       const std::string& message, bool visible) = 0;
    virtual void setValue(float value) = 0;
    virtual void setMessage(const std::string& message) = 0;
    // True once Stop was pressed (or the window is gone).
    virtual bool stopRequested() = 0;
    // Sets StopNow and unloads the window.
    virtual void finish() = 0;
    // Shows the window of a run started without showing it.
    virtual void show() {}
    // The window's caption, and the bar's range (Min, Max) while a run goes on.
    virtual void setCaption(const std::string&) {}
    virtual void setRange(float, float) {}
    // The bar's Max as it was last set.
    virtual float maximum() { return 0; }
    // Whether the window is loaded; asking does not load it.
    virtual bool loaded() { return true; }
};

// Installs the display (not owned); nullptr: runs show nothing and never stop.
void SetProgressDisplay(ProgressDisplay* display);
ProgressDisplay* progressDisplay();

class ProgressRun {
public:
    ProgressRun(const std::string& caption, float minimum, float maximum,
                const std::string& message = std::string(), bool visible = true);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // Shows the window of a run started with `visible` false.
    void show();
    // Sets the bar to `value`, yields, and returns true when the user asked to stop.
    bool step(float value);
    void setMessage(const std::string& message);
    void setCaption(const std::string& caption);
    void setRange(float minimum, float maximum);
    // The bar's Max (0 without a display).
    float maximum() const;
    bool stopRequested() const;

private:
    BusyScope busy_;
    ProgressDisplay* display_;
};

} // namespace varnix
