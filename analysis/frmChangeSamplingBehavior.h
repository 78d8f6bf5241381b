#pragma once
// "Change Sampling Enclosure": the role of the current constraint in the region analysis (part
// of the sampling enclosure, analysed or ignored), or of all constraints at once through the two
// reset buttons. The rules are in SamplingEnclosure.h; this dialog shows the constraint's role
// and hands the user's choice over.
//
// After a reset that gave 100% effective constraints an enclosure role, the Constraints
// Workshop lists the 100% effective constraints with the enclosure roles first.
#include "analysis/SamplingEnclosure.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace varnix {

inline constexpr int kChangeSamplingBehaviorHelpContext = 30;

class frmChangeSamplingBehavior : public QDialog {
    Q_OBJECT
public:
    explicit frmChangeSamplingBehavior(QWidget* parent = nullptr);
    // Shows the dialog modal over the active window for the current constraint and returns
    // when it has closed; with no current constraint it is never shown.
    static void Show();

    void Form_Activate();
    void cmdSaveAndExit_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdResetMaximum_Click();
    void cmdResetMinimum_Click();

    QLabel* lblConstraintName;
    QRadioButton* optEnclosure;
    QRadioButton* optAnalyze;
    QRadioButton* optIgnore;
    QPushButton* cmdSaveAndExit;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QLabel* Label3;
    QPushButton* cmdResetMaximum;
    QLabel* Label1;
    QPushButton* cmdResetMinimum;
    QLabel* Label2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reset(EnclosureReset kind);
};

// The Constraints Workshop on "effectiveness: 100%", sorted descending on its "sampling"
// column, in front.
void ListHundredPercentEffective();

} // namespace varnix
