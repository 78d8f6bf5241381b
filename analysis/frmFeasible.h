#pragma once
// The consensus dialog "Con. Consensus": four parameters of the constraint consensus search,
// Go, Cancel and Help, and a progress line written by its callers. One instance serves the three
// requests of analysis/FeasibleDialog.h, whose CalledFrom and Done outlive it.
//
// Go checks and stores the parameters, then acts on CalledFrom ("TightenBounds": runs
// BoxApproxFeasRegion, Go disabled meanwhile, refused while another long operation runs; "GetNearFeasPt": clears CalledFrom and hides;
// "Bootstrap": clears CalledFrom) and sets Done. Cancel, and the title bar's close, set
// HaltSearch, BootstrapCancel and Done and hide the window, which unloads as soon as no run of
// its Go uses it. Its destruction sets Done. While the window stays loaded its boxes keep what
// the user typed.
#include "core/SingleWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnix {

struct ConsensusEntries;
struct ConsensusRequest;
struct ConsensusAnswer;

inline constexpr int kFeasibleHelpContext = 400;

class frmFeasible : public SingleWindow<frmFeasible> {
    Q_OBJECT
    friend class SingleWindow<frmFeasible>;

public:
    // Installs the engine's hooks (analysis/FeasibleDialog.h); the main window calls it once.
    static void InstallHooks();

    ~frmFeasible() override;

    void cmdGo_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // Whether a run started by Go is going on.
    bool running() const { return runs_ > 0; }

    QLineEdit* txtTolerance;
    QLabel* lblTolerance;
    QLineEdit* txtMoveTol;
    QLabel* lblMoveTol;
    QLineEdit* txtMaxItns;
    QLabel* lblMaxItns;
    QLineEdit* txtNumPoints;
    QLabel* lblNumPoints;
    QPushButton* cmdGo;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QLabel* lblProgress;

signals:
    // Done has been set.
    void doneSet();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmFeasible();
    static ConsensusAnswer wait(const ConsensusRequest& request);
    static void showRequest(const std::string& calledFrom);
    void showInFront();
    void setDone();
    ConsensusEntries entries() const;

    int runs_ = 0;
    bool unloadWhenIdle_ = false;
    bool closingForGood_ = false;
};

} // namespace varnix
