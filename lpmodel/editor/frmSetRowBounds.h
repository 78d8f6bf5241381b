#pragma once
// Sets the type and bounds of one row.
#include "lpmodel/editor/BoundBoxes.h"

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillet {

class LPModel;

class frmSetRowBounds : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog for model row `row` (0-based) modally over `owner`; returns when it
    // has closed, the row's type and bounds stored by OK.
    static void ShowBounds(LPModel& Model, std::int32_t row, QWidget* owner);

    void cmdOK_Click();

private:
    frmSetRowBounds(LPModel& model, std::int32_t row, QWidget* parent);
    void optionChosen();

    LPModel& model_;
    std::int32_t row_;
    QGroupBox* fraValues;
    QRadioButton* optLT;
    QRadioButton* optGT;
    QRadioButton* optE;
    QRadioButton* optR;
    QRadioButton* optN;
    QLabel* lblUpper;
    QLabel* lblLower;
    BoundBox upper_;
    BoundBox lower_;
};

} // namespace quillet
