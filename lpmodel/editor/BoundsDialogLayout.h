#pragma once
// What the row and column dialogs share of their look: a frame of option buttons on the
// left, the "Bounds" frame with the upper box above the lower box on the right, OK and
// Cancel below.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>
#include <utility>

class QDialog;

namespace quillet {

struct BoundsDialogParts {
    QGroupBox* values;
    QLabel* upperLabel;
    QLineEdit* upper;
    QLabel* lowerLabel;
    QLineEdit* lower;
    QPushButton* ok;
    QPushButton* cancel;
};

// Lays out the dialog; `options` are (object name, caption) pairs, top to bottom, placed in
// the frame `typeFrame` titled `typeTitle`.
BoundsDialogParts LayOutBoundsDialog(QDialog* dialog, const char* typeFrame, const char* typeTitle,
                                     const char* valuesFrame,
                                     std::initializer_list<std::pair<const char*, const char*>> options);

} // namespace quillet
