#pragma once
// "Convex Enclosure Analysis Results": after a successful region analysis, says where the new
// results are and opens each of the four windows that show them. It holds no results itself.
#include "core/SingleWindow.h"

class QLabel;
class QPushButton;

namespace varnix {

class frmConvexEnclosureResults : public SingleWindow<frmConvexEnclosureResults, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmConvexEnclosureResults, WindowKind::MdiChild>;

public:
    // Loads the window on first use and shows it modeless, in front.
    static void Show();

    // Each shows its workshop in front, loading it only when it is not open; this window stays.
    void cmdConWorkshop_Click();
    void cmdObjWorkshop_Click();
    void cmdVarWorkshop_Click();
    void cmdConRegionWorkshop_Click();
    void cmdExit_Click();

    QPushButton* cmdConWorkshop;
    QPushButton* cmdObjWorkshop;
    QPushButton* cmdVarWorkshop;
    QPushButton* cmdConRegionWorkshop;
    QPushButton* cmdExit;

private:
    frmConvexEnclosureResults();
};

} // namespace varnix
