#pragma once
// "Set x% Box Around Point": a modal dialog of its own that replaces every variable's temporary
// bounds by a box around a point, whose width is a percentage of each variable's temporary or
// original bound range (points/XPercentBox.h). "Implement & Exit" (or Enter in the percentage
// box) checks the percentage and applies the box; Cancel and the close box change nothing.
// Every opening starts from the design values: 10 %, temporary bounds, truncate.
#include "points/PointStore.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varnix {

class frmPointXPercentBox : public QDialog {
    Q_OBJECT
public:
    frmPointXPercentBox(const PointData& point, QWidget* parent = nullptr);
    // Shows the dialog modal over the active window for `point`; true when the box was applied.
    static bool Show(const PointData& point);

    void cmdDone_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    QLabel* Label2;
    QLineEdit* txtPercent;
    QLabel* Label3;
    QRadioButton* optUseTempBounds;
    QRadioButton* optUseOrigBounds;
    QLabel* Label1;
    QRadioButton* optTruncate;
    QRadioButton* optShift;
    QPushButton* cmdDone;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    const PointData& point_;
};

} // namespace varnix
