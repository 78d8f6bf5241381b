#pragma once
// "Change Bounds on a Variable": the temporary lower and upper bound of one variable, shown
// with its name, index, type and original bounds. Save and Exit stores the two boxes when they
// pass the checks of ChangeABound (workshops/BoundChange.h) and closes the dialog; Cancel
// closes it without a change.
#include "workshops/BoundChange.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnix {

inline constexpr int kChangeABoundHelpContext = 20;

class frmChangeABound : public QDialog {
    Q_OBJECT
public:
    // The dialog for `variable`, filled as the Variables Workshop fills it.
    frmChangeABound(std::int32_t variable, QWidget* parent = nullptr);
    // Shows the dialog modal over the active window; returns when it has closed.
    static void Show(std::int32_t variable);

    void cmdSaveExit_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    QLabel* lblVariable;
    QLabel* lblVariableName;
    QLabel* lblVarNumLabel;
    QLabel* lblVariableNumber;
    QLabel* lblVarTypeLabel;
    QLabel* lblVariableType;
    QLabel* lblOriginalLwr;
    QLabel* lblOrigLwrBndNum;
    QLabel* lblOriginalUprBound;
    QLabel* lblOrigUprBndNum;
    QLabel* lblNewLwrBound;
    QLineEdit* txtNewLwrBnd;
    QLabel* lblNewUprBound;
    QLineEdit* txtNewUprBnd;
    QPushButton* cmdSaveExit;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showBoxes();

    ChangeABound change_;
    bool opened_ = false;
};

} // namespace varnix
