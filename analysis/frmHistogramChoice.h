#pragma once
// "Detailed Histograms": after a single-function analysis, names the function, shows its math
// and line errors and offers one button per histogram of that analysis. Unloading the window
// releases the histograms, which closes their chart windows.
//
//   ShowShapeHistogram, ShowSlopeHistogram, ShowValueHistogram, ShowLineHistogram
//                       show that histogram of the last analysis in its chart window; nothing
//                       when it does not exist
//   frmHistogramChoice::ShowAnalysisOf(kind, name)   what a workshop does after its analysis:
//                       the labels from the analysis, the window shown in front
//   InstallHistogramWindows()   the chart windows' factory for every Histogram, and the reset
//                       of this window at the start of the analysis of all functions (names
//                       blank, errors "0", hidden); the main window calls it when it opens
#include "core/SingleWindow.h"

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

namespace varnix {

void ShowShapeHistogram();
void ShowSlopeHistogram();
void ShowValueHistogram();
void ShowLineHistogram();

void InstallHistogramWindows();

class frmHistogramChoice : public SingleWindow<frmHistogramChoice, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmHistogramChoice, WindowKind::MdiChild>;

public:
    // After AnalyzeSelectedFunction: "Constraint:" (c_Const) or "Objective:" (c_Obj), the
    // function's name, GetMathErrors and GetLineErrors; the window visible and in front.
    static void ShowAnalysisOf(std::int16_t kind, const std::string& functionName);

    // The start of the analysis of all functions: names blank, errors "0", hidden.
    void resetForAnalyzeAll();

    void cmdShape_Click();
    void cmdSlope_Click();
    void cmdFunctionValue_Click();
    void cmdLineLength_Click();

    QLabel* lblConOrObj;
    QLabel* lblFunctionName;
    QLabel* lblNumMathErrors;
    QLabel* Label1;
    QLabel* lblLineErrors;
    QLabel* Label2;
    QPushButton* cmdShape;
    QPushButton* cmdSlope;
    QPushButton* cmdFunctionValue;
    QPushButton* cmdLineLength;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmHistogramChoice();
    // Brings this window back in front of the chart window that has just opened.
    void showInFront();
};

} // namespace varnix
