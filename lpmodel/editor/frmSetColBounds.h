#pragma once
// Sets the type and bounds of one column.
#include "lpmodel/editor/BoundBoxes.h"

#include <QDialog>

#include <cstdint>

class QRadioButton;

namespace quillet {

class LPModel;

class frmSetColBounds : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog for model column `col` (0-based) modally over `owner`; returns when it
    // has closed, the column's bounds and type stored by OK.
    static void ShowBounds(LPModel& Model, std::int32_t col, QWidget* owner);

    void cmdOK_Click();

private:
    frmSetColBounds(LPModel& model, std::int32_t col, QWidget* parent);

    LPModel& model_;
    std::int32_t col_;
    QRadioButton* optR;
    QRadioButton* optI;
    BoundBox upper_;
    BoundBox lower_;
};

} // namespace quillet
