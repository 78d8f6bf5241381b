#pragma once
// "Function Evaluation Errors": the constraints or objectives whose evaluation failed at
// CurrentPoint, and the equation of the last one listed. Modal; the Points Workshop's two
// "view" buttons open it on the constraints (mode 1) or the objectives (mode 0).
#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace varnix {

class frmPointFuncEvalErrs : public QDialog {
    Q_OBJECT
public:
    explicit frmPointFuncEvalErrs(QWidget* parent = nullptr);

    // SetMode, then the window shown modal; returns when it has closed. A point without
    // failures gets "There are no errors to show!" instead.
    static void Show(std::int16_t mode);

    void SetMode(std::int16_t mode) { ErrorListMode = mode; }
    void FillErrorFunctionList();
    void chkCon_Click();
    void chkObj_Click();
    void cmdClose_Click();
    // What opening does: the point's name, and the option of ErrorListMode with its list.
    void Open();

    std::int16_t ErrorListMode = 1;

    QLabel* Label2;
    QLabel* lblPointName;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QRadioButton* chkCon;
    QRadioButton* chkObj;
    QListWidget* lstFunctions;
    QGroupBox* fraFunctionName;
    QPlainTextEdit* txtFunction;
    QPushButton* cmdClose;
};

} // namespace varnix
