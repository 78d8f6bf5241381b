#pragma once
// The two bound boxes of the row and column dialogs, and the checks both dialogs make on OK
// before anything is stored.
#include "lpmodel/editor/TypedNumbers.h"

class QLineEdit;

namespace quillet {

// A text box that holds a bound: shown as its general number text, and standing for the
// exact value while that text is unchanged.
class BoundBox {
public:
    explicit BoundBox(QLineEdit* edit) : edit_(edit) {}

    void set(double value);
    // The number the box holds; false when its text is none.
    bool read(double& value) const;
    void clear();
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
    ShownNumber shown_;
};

struct Bounds {
    double lower = 0;
    double upper = 0;
};

// Reads both boxes, hidden ones included. When one holds no number: "Invalid Input", every
// such box is emptied, and false.
bool ReadBoundBoxes(BoundBox& upper, BoundBox& lower, Bounds& bounds);

// An upper bound above 1E+10 and a lower bound below -1E+10 become the limit, in the box
// too, each with its message.
void ClampToLimits(BoundBox& upper, BoundBox& lower, Bounds& bounds);

// Exchanges the boxes' values (and the bounds).
void ExchangeBounds(BoundBox& upper, BoundBox& lower, Bounds& bounds);

// A message of the dialogs: OK, no icon, the library's title.
void DialogMessage(const char* text);

} // namespace quillet
