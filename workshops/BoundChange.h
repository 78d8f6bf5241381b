#pragma once
// What the two bound dialogs do, without their windows. Both change only the temporary bounds
// (TempLwrBnd, TempUprBnd); the original bounds never change.
//
//   ChangeABound    "Change Bounds on a Variable": the current variable's two bounds, checked
//                   on Save (numbers; integer snapping with its notice; inside the original
//                   bounds; not reversed), stored only when all checks pass
//   ChangeBounds    "Change Multiple Variable Bounds": one proposed range for a group of
//                   variables (the rows the Variables Workshop shows), clipped to each
//                   variable's original bounds; the boxes are checked when their editing ends
//                   and again on Save; Save reports how many bounds it changed
//
// A box the dialog wrote a number into stands for exactly that number while its text is
// unchanged: the general text of a double (fifteen digits) does not always read back as the
// same double, and a bound the user did not touch must neither move nor be refused for that.
//
// A bound at or beyond the program's infinity (1E+10) is infinite: the single-variable dialog
// takes an entry of -1E+20 as inside an original lower bound of -1E+10.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace varnix {

// Integer snapping: a lower bound up to the next integer, an upper bound down to the one
// below; integers stay. Lower -2.5 becomes -2, upper -2.5 becomes -3.
double SnapLowerBound(double lower);
double SnapUpperBound(double upper);

class BoundBox {
public:
    // The box's text as it stands (the window copies every edit here).
    std::string Text;
    // Writes `value` as its general text; the box stands for `value` until its text changes.
    void Write(double value);
    // The number the box stands for; false when its text is no number.
    bool Read(double& value) const;

private:
    std::string written_;
    double writtenValue_ = 0;
};

class ChangeABound {
public:
    // The boxes get the variable's temporary bounds.
    explicit ChangeABound(std::int32_t variable);

    std::int32_t Variable() const { return variable_; }
    BoundBox Lower;
    BoundBox Upper;
    // Called when the dialog itself rewrote the boxes (before the message that follows).
    std::function<void()> BoxesWritten;

    // Save and Exit: true when the bounds were stored (the dialog then unloads); otherwise a
    // message said why and the dialog stays open.
    bool Save();

private:
    std::int32_t variable_;
};

class ChangeBounds {
public:
    // The group's defaults, the smallest temporary lower and the largest temporary upper
    // bound, go into the boxes. `group` is not empty.
    explicit ChangeBounds(std::vector<std::int32_t> group);

    const std::vector<std::int32_t>& Group() const { return group_; }
    double DefaultLower() const { return defaultLower_; }
    double DefaultUpper() const { return defaultUpper_; }
    BoundBox Lower;
    BoundBox Upper;
    std::function<void()> BoxesWritten;

    // The check when a box's editing ends: a number, and lower not above upper; false (after
    // its message, with the box back at its default) when it refused the entry.
    bool LowerLeft();
    bool UpperLeft();
    // Save and Exit: both checks again (false when one refused), then the new bounds and the
    // summary message.
    bool Save();

    // What the last Save changed.
    std::int32_t LowerUpdated = 0;
    std::int32_t UpperUpdated = 0;
    std::int32_t Kept = 0;   // variables whose original range lies outside the proposed one

private:
    bool left(BoundBox& box, double fallback);
    void writeBack(BoundBox& box, double value);

    std::vector<std::int32_t> group_;
    double defaultLower_ = 0;
    double defaultUpper_ = 0;
};

} // namespace varnix
