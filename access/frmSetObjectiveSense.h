#pragma once
// Lets the user choose each objective's sense: a double-click switches the selected
// objective between minimising and maximising. Every change goes straight into Objs.
#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace varnix {

class frmSetObjectiveSense : public QDialog {
    Q_OBJECT
public:
    explicit frmSetObjectiveSense(QWidget* parent = nullptr);

    void lstObjs_Click();
    void lstObjs_DblClick();
    void cmdDone_Click() { accept(); }

    // "Min    NAME" or "Max    NAME".
    static QString ItemText(int k);

private:
    QListWidget* lstObjs_;
    QLabel* lblEqn_;
    QPlainTextEdit* txtEqn_;
};

} // namespace varnix
