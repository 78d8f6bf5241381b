/*
 * Lets the user open the shape, slope, function value and line length histograms of the function
 * last analysed. The buttons go through free functions that show the shared histogram objects,
 * then bring this window back to the front. ShowAnalysisOf fills in the function's name and error
 * counts. InstallHistogramWindows connects the engine to the chart windows and to this window's
 * reset. Closing the window calls ClearHistograms, while the reset only hides it.
 */
#include "analysis/frmHistogramChoice.h"

#include "analysis/AnalyzeAll.h"
#include "analysis/FunctionAnalysis.h"
#include "analysis/frmHistogram.h"
#include "core/MdiChild.h"
#include "core/ModelStore.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnix {

namespace {

// A histogram that does not exist yet is skipped silently, so a button pressed too early does
// nothing.
void show(const std::unique_ptr<Histogram>& histogram)
{
    if (histogram)
        histogram->ShowHistogram();
}

QLabel* label(QWidget* window, const char* name, const char* text)
{
    auto* l = new QLabel(text, window);
    l->setObjectName(name);
    return l;
}

QPushButton* button(QWidget* window, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, window);
    b->setObjectName(name);
    return b;
}

} // namespace

void ShowShapeHistogram()
{
    show(ShapeHistogram);
}

void ShowSlopeHistogram()
{
    show(SlopeHistogram);
}

void ShowValueHistogram()
{
    show(FuncValHistogram);
}

void ShowLineHistogram()
{
    show(LineHistogram);
}

// Must run before a histogram is first shown, since the factory set here supplies its chart
// window.
void InstallHistogramWindows()
{
    SetHistogramWindowFactory(NewChartWindow);
    SetHistogramChoiceReset([] {
        // Get would load the window, so the test avoids creating one merely to blank and hide it.
        if (frmHistogramChoice::IsLoaded())
            frmHistogramChoice::Get()->resetForAnalyzeAll();
    });
}

frmHistogramChoice::frmHistogramChoice()
    : SingleWindow("frmHistogramChoice", nullptr), lblConOrObj(label(this, "lblConOrObj", "ConOrObj:")),
      lblFunctionName(label(this, "lblFunctionName", "FunctionName")),
      lblNumMathErrors(label(this, "lblNumMathErrors", "")), Label1(label(this, "Label1", "math errors")),
      lblLineErrors(label(this, "lblLineErrors", "")), Label2(label(this, "Label2", "line errors")),
      cmdShape(button(this, "cmdShape", "Shape")), cmdSlope(button(this, "cmdSlope", "Slope")),
      cmdFunctionValue(button(this, "cmdFunctionValue", "Function Value")),
      cmdLineLength(button(this, "cmdLineLength", "Line Length"))
{
    setWindowTitle("Detailed Histograms");
    // A label otherwise guesses the format, and a name containing angle brackets could be taken
    // for rich text.
    lblFunctionName->setTextFormat(Qt::PlainText);
    lblNumMathErrors->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLineErrors->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* name = new QHBoxLayout;
    name->addWidget(lblConOrObj);
    name->addWidget(lblFunctionName, 1);
    auto* errors = new QGridLayout;
    errors->addWidget(lblNumMathErrors, 0, 0);
    errors->addWidget(Label1, 0, 1);
    errors->addWidget(lblLineErrors, 1, 0);
    errors->addWidget(Label2, 1, 1);
    // The empty third column takes the spare width, which keeps each count next to its caption.
    errors->setColumnStretch(2, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdShape, 0, 0);
    buttons->addWidget(cmdSlope, 0, 1);
    buttons->addWidget(cmdFunctionValue, 1, 0);
    buttons->addWidget(cmdLineLength, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addLayout(errors);
    layout->addLayout(buttons);
    setMinimumWidth(280);

    connect(cmdShape, &QPushButton::clicked, this, &frmHistogramChoice::cmdShape_Click);
    connect(cmdSlope, &QPushButton::clicked, this, &frmHistogramChoice::cmdSlope_Click);
    connect(cmdFunctionValue, &QPushButton::clicked, this, &frmHistogramChoice::cmdFunctionValue_Click);
    connect(cmdLineLength, &QPushButton::clicked, this, &frmHistogramChoice::cmdLineLength_Click);
}

// Call this after the analysis, because the error counts are read at this moment and do not update
// later. Any kind other than c_Obj is labelled as a constraint.
void frmHistogramChoice::ShowAnalysisOf(std::int16_t kind, const std::string& functionName)
{
    frmHistogramChoice* w = Get();
    w->lblConOrObj->setText(kind == c_Obj ? "Objective:" : "Constraint:");
    w->lblFunctionName->setText(QString::fromStdString(functionName));
    w->lblNumMathErrors->setText(QString::number(GetMathErrors()));
    w->lblLineErrors->setText(QString::number(GetLineErrors()));
    w->showInFront();
    // Room for the function's name.
    FitChildWindow(w);
}

void frmHistogramChoice::showInFront()
{
    ShowChildWindow(this, true);
}

void frmHistogramChoice::resetForAnalyzeAll()
{
    lblConOrObj->setText("");
    lblFunctionName->setText("");
    lblLineErrors->setText("0");
    lblNumMathErrors->setText("0");
    // Inside the main window the widget sits in a subwindow frame; hiding only the widget would
    // leave an empty frame behind. Hiding rather than closing also keeps closeEvent, and so
    // ClearHistograms, from running.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
}

// The chart window comes to the front first, then this one is raised again so the user can pick
// another histogram. The other three buttons follow the same order.
void frmHistogramChoice::cmdShape_Click()
{
    ShowShapeHistogram();
    showInFront();
}

void frmHistogramChoice::cmdSlope_Click()
{
    ShowSlopeHistogram();
    showInFront();
}

void frmHistogramChoice::cmdFunctionValue_Click()
{
    ShowValueHistogram();
    showInFront();
}

void frmHistogramChoice::cmdLineLength_Click()
{
    ShowLineHistogram();
    showInFront();
}

void frmHistogramChoice::closeEvent(QCloseEvent* event)
{
    // Runs on every close event, before the base class handles it and whether or not the close is
    // then accepted.
    ClearHistograms();
    SingleWindow::closeEvent(event);
}

} // namespace varnix
