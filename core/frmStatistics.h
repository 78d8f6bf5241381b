#pragma once
// The statistics window: the counts of variables, constraints, objectives and nonzeros of the
// loaded model, computed once when the window loads.
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace varnix {

inline constexpr int kStatisticsHelpContext = 100;

class frmStatistics : public QWidget {
    Q_OBJECT
public:
    static frmStatistics* Get();
    static bool IsLoaded();
    static void Unload();

    // The box of a count by its name ("bon_var", "txtLinEq", ...), or nullptr.
    QLineEdit* box(const QString& name) const;

    void cmdClose_Click();
    void CmdHelp_Click();

    QPushButton* cmdClose;
    QPushButton* CmdHelp;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    ~frmStatistics() override;

private:
    frmStatistics();
    void forget();
};

} // namespace varnix
