#pragma once
// "Shape Histogram Setup": the cells of the shape histogram and with them the equality and
// almost limits (Setup > Histograms > Shape). Twelve boxes, the negative side (boxes 0 to 5,
// disabled) always the mirror of the positive side; the box rules are those of ShapeCellBoxes
// (analysis/SettingsEntry.h).
#include "analysis/CellDialog.h"
#include "analysis/SettingsEntry.h"
#include "core/SingleWindow.h"

namespace varnix {

inline constexpr int kShapeHelpContext = 130;

class frmShape : public SingleWindow<frmShape, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmShape, WindowKind::MdiChild>;

public:
    // Setup > Histograms > Shape: loads the window on first use and shows it in front.
    static void Show();

    void cmdOK_Click();
    void cmdReset_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // The rules' state: the cell count being edited and its first and last box.
    const ShapeCellBoxes& cells() const { return cells_; }

    CellDialog controls;

private:
    frmShape();
    void Form_Activate();

    ShapeCellBoxes cells_;
};

} // namespace varnix
