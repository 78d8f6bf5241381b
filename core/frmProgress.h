#pragma once
// The progress window of every long operation: a bar, a message line and a Stop button.
// One operation at a time uses it. The window refuses to close while StopNow is false, so an
// operation sets StopNow before it unloads the window (ProgressRun, core/Progress.h, does both).
#include "core/Progress.h"
#include "core/SingleWindow.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace varnix {

class frmProgress : public SingleWindow<frmProgress> {
    Q_OBJECT
    friend class SingleWindow<frmProgress>;

public:
    // Get() loads the one instance on first use; loading sets StopNow to false.

    // Closes the window; refused (false) while StopNow is false.
    static bool Unload();

    // False while the operation may run on; true once Stop was pressed or the operation ended.
    bool StopNow = false;

    // The bar's range and value, in the caller's own units (steps).
    void setRange(float minimum, float maximum);
    void setValue(float value);
    float value() const { return value_; }
    float maximum() const { return maximum_; }
    void setMessage(const QString& text);

    // Shows the window centred on the screen and in front, without a modal wait.
    void showProgress();

    void cmdStop_Click();

    QProgressBar* progRegionAnalysis;
    QLabel* lblMessage;
    QPushButton* cmdStop;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    frmProgress();
    void updateBar();

    float minimum_ = 0;
    float maximum_ = 100;
    float value_ = 0;
};

// The progress window as the display of every ProgressRun (core/Progress.h).
ProgressDisplay& frmProgressDisplay();

} // namespace varnix
