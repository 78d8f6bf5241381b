#pragma once
// The cell limits of the slope, function value and line length histograms (Setup > Histograms):
// one window per kind, each a child window of the main window, loaded on first use and again
// after OK or Cancel unloaded it. Ten boxes; the box rules are those of HistogramCellBoxes
// (analysis/SettingsEntry.h).
#include "analysis/CellDialog.h"
#include "analysis/SettingsEntry.h"

#include <QWidget>

namespace varnix {

inline constexpr int kHistSetupHelpContext = 120;

class frmHistSetup : public QWidget {
    Q_OBJECT
public:
    // The window of a kind, or nullptr while it is not loaded.
    static frmHistSetup* Loaded(HistogramKind kind);

    // Fills the boxes with the kind's limits, sets the caption and brings the window to the
    // front.
    void myLoad(HistogramKind kind);

    void cmdOK_Click();
    void cmdReset_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    const HistogramCellBoxes& cells() const { return cells_; }

    CellDialog controls;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend void ShowHistSetup(HistogramKind kind);
    explicit frmHistSetup(HistogramKind kind);
    ~frmHistSetup() override;
    void Form_Activate();
    void Unload();

    HistogramCellBoxes cells_;
};

// Setup > Histograms > Slope, Function Value and Line Length.
void ShowHistSetup(HistogramKind kind);
void ShowSlopeHistSetup();
void ShowValueHistSetup();
void ShowLineHistSetup();

} // namespace varnix
