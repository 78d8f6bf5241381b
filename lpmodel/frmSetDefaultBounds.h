#pragma once
// Asks for the lower bound that columns get when the file does not bound them.
#include <QDialog>

class QRadioButton;

namespace quillet {

class LPModel;

class frmSetDefaultBounds : public QDialog {
    Q_OBJECT
public:
    explicit frmSetDefaultBounds(LPModel& parentModel, QWidget* parent = nullptr);

    void cmdOK_Click();

private:
    LPModel& parent_;
    QRadioButton* opt_[2];
};

} // namespace quillet
