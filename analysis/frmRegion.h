#pragma once
// The Constrained Region Workshop: over all constraints, how many fall into each region-effect,
// effectiveness, redundancy and error category, with the verdicts on the region's shape,
// feasibility and redundancy (RegionSummary.h). It counts again at every activation, that is
// whenever it becomes the active child window. Each category with members has a button that
// lists them in the Constraints Workshop, or the redundant bounds in the Variables Workshop.
#include "analysis/RegionSummary.h"
#include "core/SingleWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnix {

inline constexpr int kRegionHelpContext = 260;

class frmRegion : public SingleWindow<frmRegion, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmRegion, WindowKind::MdiChild>;

public:
    // Workshops > Constrained Region: loads the window on first use and shows it as the active
    // child window. Returns the window, or nullptr when it unloaded itself (a model without
    // constraints: it has warned once, and must not be used again).
    static frmRegion* Open();

    // Counts again and shows the counts, texts, warnings and list buttons.
    void Form_Activate();
    void cmdEnclosureStats_Click();
    void cmdTrace_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
    // The list button of kRegionListButtons[index].
    void ShowList(std::size_t index);

    const RegionSummary& summary() const { return summary_; }

    QLabel* lblRegionAnalysis;
    QLineEdit* txtNumConvex;
    QLineEdit* txtNumAlmost;
    QLineEdit* txtNumNonconvex;
    QLineEdit* txtNumNYA;
    QLineEdit* txtNumNAF;
    QLineEdit* txtNumShapeErrors;
    QLineEdit* txtNumMathErrors;
    QLabel* lblFeasibilityAnalysis;
    QLineEdit* txt100PctEffect;
    QLabel* lblRedundancyAnalysis;
    QLineEdit* txtRedundantConstraints;
    QLineEdit* txtRedundantBounds;
    QLineEdit* txt0PctEffect;
    QLineEdit* txtNumIgnored;
    QLabel* lblNYAwarning;
    QLabel* lblNAFwarning;
    QLabel* lblShapeErrorsWarning;
    QLabel* lblMathErrorsWarning;
    QLabel* lblIgnoredWarning;
    QLabel* lblValidAnalysis;
    // The list buttons, in the order of kRegionListButtons.
    std::array<QPushButton*, 9> listButtons{};
    QPushButton* cmdEnclosureStats;
    QPushButton* cmdTrace;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;

protected:
    bool event(QEvent* event) override;

private:
    frmRegion();
    void build();
    void display();
    void unloadAndWarn();

    RegionSummary summary_;
    bool unloading_ = false;
};

} // namespace varnix
