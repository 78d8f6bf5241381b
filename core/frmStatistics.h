#pragma once
// The statistics window: the counts of variables, constraints, objectives and nonzeros of the
// loaded model, computed once when the window loads.
#include "core/SingleWindow.h"

class QLineEdit;
class QPushButton;

namespace varnix {

inline constexpr int kStatisticsHelpContext = 100;

class frmStatistics : public SingleWindow<frmStatistics, WindowKind::MdiChild> {
    Q_OBJECT
    friend class SingleWindow<frmStatistics, WindowKind::MdiChild>;

public:
    // The box of a count by its name ("bon_var", "txtLinEq", ...), or nullptr.
    QLineEdit* box(const QString& name) const;

    void cmdClose_Click();
    void CmdHelp_Click();

    QPushButton* cmdClose;
    QPushButton* CmdHelp;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmStatistics();
};

} // namespace varnix
