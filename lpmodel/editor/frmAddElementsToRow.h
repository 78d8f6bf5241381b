#pragma once
// Adds one element to a row: the user picks a column the row does not contain yet and
// enters its coefficient.
#include <QDialog>

#include <cstdint>
#include <vector>

class QPushButton;
class QTableView;

namespace quillet {

class LPModel;

class frmAddElementsToRow : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog for model row `row` (0-based) modally over `owner`; returns when it
    // has closed, the element added by OK.
    static void Begin(std::int32_t row, LPModel& Model, QWidget* owner);

    void cmdOK_Click();

private:
    frmAddElementsToRow(std::int32_t row, LPModel& model, std::vector<std::int32_t> freeColumns, QWidget* parent);

    std::int32_t row_;
    LPModel& model_;
    std::vector<std::int32_t> freeColumns_; // the columns not in the row, in column order
    QTableView* fgrdCols;
    QPushButton* cmdOK;
};

} // namespace quillet
