#pragma once
// "Change Multiple Variable Bounds": one new temporary lower and upper bound for every variable
// the Variables Workshop shows. The boxes start at the group's smallest lower and largest upper
// bound; each is checked when its editing ends (Enter moves on to the next control), and both
// again by Save and Exit, which sets the bounds (ChangeBounds, workshops/BoundChange.h), reports
// how many changed and closes the dialog. Cancel closes it without a change.
#include "workshops/BoundChange.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnix {

inline constexpr int kChangeBoundsHelpContext = 200;

class frmChangeBounds : public QDialog {
    Q_OBJECT
public:
    // The dialog for `group` (not empty), in that order.
    frmChangeBounds(std::vector<std::int32_t> group, QWidget* parent = nullptr);
    ~frmChangeBounds() override;
    // Shows the dialog modal over the active window and returns when it has closed; nothing
    // for an empty group.
    static void Show(std::vector<std::int32_t> group);

    const ChangeBounds& change() const { return change_; }

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // The checks when a box's editing ends.
    void boLower_LostFocus();
    void boUpper_LostFocus();

    QLabel* Label1;
    QLineEdit* boLower;
    QLabel* Label2;
    QLineEdit* boUpper;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check(bool (ChangeBounds::*left)());
    void showBoxes();

    ChangeBounds change_;
    bool opened_ = false;
    bool checking_ = false;
};

} // namespace varnix
