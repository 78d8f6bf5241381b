#pragma once
// "Function Profile": the profiler's window, a child window of the main window. Three tabs:
// the plot with its buttons, labels and the point slider; the set-up (number of plot points,
// the sources of Points A and B); the points grid. The profiler's state and logic are in
// Profiler; this window shows them and forwards its controls' events.
//
// The workshops' "profile selected" actions open it through Open(kind, index). Activation is
// becoming the active child window: it sets the window up for the function, unless it is set
// up for it already with unchanged bounds.
#include "core/SingleWindow.h"
#include "platform/Prompts.h"
#include "points/Profiler.h"

#include <cstdint>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace varnix {

class EntryFocus;
class GridView;
class ProfileChart;

class frmProfile : public SingleWindow<frmProfile, WindowKind::MdiChild>, public ProfilerView {
    Q_OBJECT
    friend class SingleWindow<frmProfile, WindowKind::MdiChild>;

public:
    ~frmProfile() override;
    // ProfileFuncKind := kind, ProfileFuncIndex := index, then the window is shown in front
    // (loaded on first use) and so activated.
    static void Open(std::int16_t kind, std::int32_t index);

    // Public procedures.
    void CopyErrorPts(QComboBox* list) const;
    void GetSegFraction(double& fraction) const { profiler_.GetSegFraction(fraction); }
    void getWPointCoordsFromProfilerPoint(const std::string& which, std::vector<double>& values) const
    {
        varnix::getWPointCoordsFromProfilerPoint(which, values);
    }

    // Handlers.
    void Form_Activate();
    void cmdPlotReplot_Click();
    void cmdErrors_Click();
    void cmdExit_Click();
    void cmdHelp_Click();
    void cmdPtsHelp_Click();
    void fgrdProfilePoints_Click();
    void cmdGetPointAFromPtsWS_Click();
    void cmdGetPointBFromPtsWS_Click();
    void cmdReadPointA_Click();
    void cmdReadPointB_Click();
    void cmdTrace_Click();
    void cmdPointsTrace_Click();

    Profiler& profiler() { return profiler_; }

    QTabWidget* sstProfile;
    // "Profile Plot"
    ProfileChart* grphProfile;
    QPushButton* cmdPlotReplot;
    QPushButton* cmdErrors;
    QPushButton* cmdTrace;
    QLabel* lblLineLength;
    QLabel* lblNumErrors;
    QLabel* lblNextPointA;
    QSlider* sldSelectPointNumber;
    QLineEdit* txtNextPointA;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    // "Profile Setup"
    QLabel* lblFunctionProfiled;
    QGroupBox* frameNumPoints;
    QLineEdit* txtNumPlotPts;
    QGroupBox* frameSourceA;
    QGroupBox* frameStaticA;
    QGroupBox* frameSourceB;
    QButtonGroup* optA; // the Point A options, each with its source code as id
    QButtonGroup* optB;
    QRadioButton* optAStaticVLB;
    QRadioButton* optAStaticVMP;
    QRadioButton* optAStaticVUB;
    QRadioButton* optAStaticMan;
    QRadioButton* optAStaticRandom;
    QRadioButton* optASeqMinPt;
    QRadioButton* optASeqMaxPt;
    QRadioButton* optASeqSlider;
    QRadioButton* optBVLB;
    QRadioButton* optBVMid;
    QRadioButton* optBVUB;
    QRadioButton* optBManual;
    QRadioButton* optBRandom;
    QRadioButton* optBGradDir;
    QRadioButton* optBRevGradDir;
    // "Profile Points"
    QLabel* lblFuncProfiledPts;
    QLabel* lblSelectedVariable;
    QLabel* lblMinValue;
    QLabel* lblMaxValue;
    GridView* fgrdProfilePoints;
    QPushButton* cmdGetPointAFromPtsWS;
    QPushButton* cmdGetPointBFromPtsWS;
    QPushButton* cmdReadPointA;
    QPushButton* cmdReadPointB;
    QPushButton* cmdPointsTrace;
    QPushButton* cmdPtsHelp;
    platform::FileRequest CommonDialogGetPointsABFile;

    // ProfilerView.
    void Changed(unsigned parts) override;
    void ShowErrorWindow() override;
    void UnloadErrorWindow() override;
    void ShowPointsWorkshop() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmProfile();
    QWidget* buildPlotTab();
    QWidget* buildSetupTab();
    QWidget* buildPointsTab();
    void connectControls();
    void placeFirstTime(QMdiSubWindow* sub);
    bool checkNumPlotPts();
    void showChart();
    void showLabels();
    void showControls();

    Profiler profiler_;
    EntryFocus* focus_ = nullptr;
    bool sized_ = false;
};

} // namespace varnix
