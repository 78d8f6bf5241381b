#pragma once
// The trace-file dialog: the user names the trace file and chooses whether tracing starts on.
#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace varnix {

inline constexpr int kTraceHelpContext = 140;

class frmTrace : public QWidget {
    Q_OBJECT
public:
    // The one instance, loaded on first use.
    static frmTrace* Get();
    static bool IsLoaded();
    static void Unload();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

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

public:
    ~frmTrace() override;

private:
    void forget();
    frmTrace();
    void closeByButton();

    bool closingByButton_ = false;
};

} // namespace varnix
