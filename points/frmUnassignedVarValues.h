#pragma once
// "Unassigned Variables": lists the variables that a point file left without a value and lets
// the user give all of them their lower bounds, the middle of their bounds or their upper
// bounds. It closes only through one of those three buttons; "Trace" writes the list to the
// trace file and leaves the dialog open.
#include "points/UnassignedVariables.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListView;
class QPushButton;

namespace varnix {

class UnassignedListModel;

class frmPointVarValuesNotSpecified : public QDialog {
    Q_OBJECT
public:
    explicit frmPointVarValuesNotSpecified(QWidget* parent = nullptr);
    ~frmPointVarValuesNotSpecified() override;

    // The completion that point-file reading calls: the dialog, modal, over `found` and `values`.
    static void CompleteUnassigned(const std::vector<bool>& found, std::vector<double>& values);

    void setVarFoundList(const std::vector<bool>& found, const std::vector<double>& values);
    void getFixedPoint(std::vector<double>& values) const;

    void cmdLwr_Click();
    void cmdMid_Click();
    void cmdUpr_Click();
    void cmdTrace_Click();

    bool ValuesChosen = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Activate();
    void chooseValues(UnassignedChoice choice);

    std::vector<bool> VarFound;
    std::vector<double> PointValues;
    QLabel* lblInfo_;
    QListView* cboVarList_;
    UnassignedListModel* list_;
};

} // namespace varnix
