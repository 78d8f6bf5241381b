#pragma once
// "Sampling": the number of line segments and of interior points per segment that the
// function analyses draw (Setup > Sampling). The box checks are those of CheckSampleCount
// (analysis/SettingsEntry.h); Reset changes the settings at once, OK stores the boxes.
#include "core/SingleWindow.h"

class QLineEdit;
class QPushButton;

namespace varnix {

class EntryFocus;

inline constexpr int kSampleHelpContext = 60;

class frmSample : public SingleWindow<frmSample, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmSample, WindowKind::MdiChild>;

public:
    // Setup > Sampling: loads the window on first use and shows it in front.
    static void Show();

    void cmdOK_Click();
    void cmdReset_Click();
    void cmdCancel_Click();
    void cmdTrace_Click();
    void cmdHelp_Click();

    QLineEdit* boNumLineSegs;
    QLineEdit* boNumPtsPerLine;
    QPushButton* cmdOK;
    QPushButton* cmdReset;
    QPushButton* cmdCancel;
    QPushButton* cmdTrace;
    QPushButton* cmdHelp;

private:
    frmSample();
    void Form_Activate();
    bool checkBox(int index);
    void showSettings();

    EntryFocus* focus_;
};

} // namespace varnix
