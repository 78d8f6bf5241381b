/*
 * Passes an operation's progress to the installed display and lets the operation poll for Stop. A
 * ProgressRun takes the display once, in its constructor, and pairs start there with finish in its
 * destructor.
 */
#include "core/Progress.h"

#include "platform/DoEvents.h"

namespace varnix {

namespace {
ProgressDisplay* installed = nullptr;
} // namespace

// A run already going keeps the display it began with, so that object must outlive the run.
void SetProgressDisplay(ProgressDisplay* display)
{
    installed = display;
}

ProgressDisplay* progressDisplay()
{
    return installed;
}

ProgressRun::ProgressRun(const std::string& caption, float minimum, float maximum,
                         const std::string& message, bool visible)
    : busy_("A long operation is running. Wait until it ends, or press Stop in its progress "
            "window."),
      display_(installed)
{
    if (display_)
        display_->start(caption, minimum, maximum, message, visible);
}

// busy_ is released only after this body, so the program still counts as busy during finish.
ProgressRun::~ProgressRun()
{
    if (display_)
        display_->finish();
}

void ProgressRun::show()
{
    if (display_)
        display_->show();
}

bool ProgressRun::step(float value)
{
    if (display_)
        display_->setValue(value);
    // Events are handled before the query, so a Stop click handled here ends the operation at this
    // step.
    platform::DoEvents();
    return stopRequested();
}

void ProgressRun::setMessage(const std::string& message)
{
    if (display_)
        display_->setMessage(message);
}

void ProgressRun::setCaption(const std::string& caption)
{
    if (display_)
        display_->setCaption(caption);
}

void ProgressRun::setRange(float minimum, float maximum)
{
    if (display_)
        display_->setRange(minimum, maximum);
}

float ProgressRun::maximum() const
{
    return display_ ? display_->maximum() : 0.0f;
}

bool ProgressRun::stopRequested() const
{
    return display_ && display_->stopRequested();
}

} // namespace varnix
