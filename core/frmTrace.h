/*
 * Declares a window made through SingleWindow, which is a friend because the constructor is
 * private; the handlers and widgets are public, so other code can fill in and press them directly.
 */
#pragma once
// The trace-file dialog: the user names the trace file and chooses whether tracing starts on.
#include "core/SingleWindow.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varnix {

inline constexpr int kTraceHelpContext = 140;

class frmTrace : public SingleWindow<frmTrace, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmTrace, WindowKind::MdiChild>;

public:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // Qt's parent tree owns the widgets, so they are not deleted by hand.
    QLineEdit* boFileName;
    QRadioButton* opTraceOn;
    QRadioButton* opTraceOff;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmTrace();
    void closeByButton();

    // True once the menu's state is settled for this close; closeEvent then leaves it alone.
    bool closingByButton_ = false;
};

} // namespace varnix
