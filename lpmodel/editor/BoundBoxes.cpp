/*
 * Carries bounds between two text boxes and a pair of doubles. Each box remembers the number it
 * last displayed, so set, read and clear keep that memory and the text in step. Clamping and
 * exchanging work on bounds already read, and write the results back to the boxes.
 */
#include "lpmodel/editor/BoundBoxes.h"

#include "lpmodel/LPModel.h"

#include "platform/Prompts.h"

#include <QLineEdit>

#include <utility>

namespace quillet {

void BoundBox::set(double value)
{
    shown_ = ShownNumber(value);
    edit_->setText(QString::fromStdString(shown_.text()));
}

bool BoundBox::read(double& value) const
{
    return shown_.read(edit_->text().toStdString(), value);
}

void BoundBox::clear()
{
    // Without this reset, typing the old text again would return the remembered value instead of
    // being parsed.
    shown_ = ShownNumber();
    edit_->clear();
}

bool ReadBoundBoxes(BoundBox& upper, BoundBox& lower, Bounds& bounds)
{
    // Both boxes are read before either result is tested, so two bad entries are emptied together.
    // On false, one bound may already be overwritten.
    const bool upperRead = upper.read(bounds.upper);
    const bool lowerRead = lower.read(bounds.lower);
    if (upperRead && lowerRead)
        return true;
    DialogMessage("Invalid Input");
    if (!upperRead)
        upper.clear();
    if (!lowerRead)
        lower.clear();
    return false;
}

void ClampToLimits(BoundBox& upper, BoundBox& lower, Bounds& bounds)
{
    if (bounds.upper > InfiniteBound) {
        bounds.upper = InfiniteBound;
        upper.set(InfiniteBound);
        DialogMessage("Upper Bound set to limit of 1E+10");
    }
    if (bounds.lower < -InfiniteBound) {
        bounds.lower = -InfiniteBound;
        lower.set(-InfiniteBound);
        DialogMessage("Lower Bound set to limit of -1E+10");
    }
}

void ExchangeBounds(BoundBox& upper, BoundBox& lower, Bounds& bounds)
{
    // The boxes are refilled from the doubles, not from each other's text, so no digits are lost.
    std::swap(bounds.lower, bounds.upper);
    upper.set(bounds.upper);
    lower.set(bounds.lower);
}

void DialogMessage(const char* text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::None, "Quillet");
}

} // namespace quillet
