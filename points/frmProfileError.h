#pragma once
// "Profile Math Errors": the points of the last profile plot whose evaluation failed (or gave a
// value beyond 1E+10 in size) and the coordinates of the one chosen in the list. The profile
// window shows it after a plot with error points and on "See Errors", and unloads it at the
// next plot, at its reset and when it is unloaded itself. The grid's logic is ProfileErrorGrid.
#include "core/SingleWindow.h"
#include "points/ProfileErrorGrid.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace varnix {

class GridView;
class frmProfile;

class frmProfileError : public SingleWindow<frmProfileError, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmProfileError, WindowKind::MdiChild>;

public:
    ~frmProfileError() override;
    // Loads the window from the profile window (unless it is loaded) and shows it in front.
    static void Show(frmProfile& profile);
    // The loaded window, or nullptr (it is loaded only from the profile window).
    static frmProfileError* Loaded() { return current(); }

    // Handlers.
    void Form_Activate();
    void cbPtNum_Click();
    void cbPtNum_LostFocus();
    void cmdTrace_Click();
    void cmdExit_Click();
    void cmdHelp_Click();

    ProfileErrorGrid& grid() { return grid_; }

    GridView* fgrdProfileErrors;
    QComboBox* cbPtNum;
    QLabel* Label1;
    QLabel* Label4;
    QPushButton* cmdTrace;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmProfileError(frmProfile& profile);
    void selectFirstItem();

    ProfileErrorGrid grid_;
    bool shown_ = false;
};

} // namespace varnix
