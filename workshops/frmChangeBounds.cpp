#include "workshops/frmChangeBounds.h"

#include "core/HelpKey.h"
#include "core/MainIcon.h"
#include "core/frmHelp.h"
#include "workshops/BoundDialogParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varnix {

namespace {
// 4896 x 1884 twips.
constexpr int kWidth = 4896 / 15;
constexpr int kHeight = 1884 / 15;
} // namespace

frmChangeBounds::frmChangeBounds(std::vector<std::int32_t> group, QWidget* parent)
    : QDialog(parent), change_(std::move(group))
{
    setObjectName("frmChangeBounds");
    setWindowTitle("Change Multiple Variable Bounds");
    setWindowIcon(MainIcon());
    Label1 = new QLabel("  New temporary lower bound  ", this);
    Label1->setObjectName("Label1");
    boLower = BoundEdit(this, "boLower", change_.Lower);
    Label2 = new QLabel("  New temporary upper bound  ", this);
    Label2->setObjectName("Label2");
    boUpper = BoundEdit(this, "boUpper", change_.Upper);
    cmdSave = DialogButton(this, "cmdSave", "Save and Exit");
    cmdCancel = DialogButton(this, "cmdCancel", "Cancel");
    cmdHelp = DialogButton(this, "cmdHelp", "Help");

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 3, Qt::AlignHCenter);
    layout->addWidget(boLower, 1, 0, 1, 3);
    layout->addWidget(Label2, 0, 3, 1, 3, Qt::AlignHCenter);
    layout->addWidget(boUpper, 1, 3, 1, 3);
    layout->setRowStretch(2, 1);
    layout->addWidget(cmdSave, 3, 0, 1, 2);
    layout->addWidget(cmdCancel, 3, 2, 1, 2);
    layout->addWidget(cmdHelp, 3, 4, 1, 2);
    setTabOrder(boLower, boUpper);
    resize(kWidth, kHeight);

    for (QLineEdit* box : {boLower, boUpper})
        box->installEventFilter(this);
    change_.BoxesWritten = [this] { showBoxes(); };
    connect(boLower, &QLineEdit::editingFinished, this, &frmChangeBounds::boLower_LostFocus);
    connect(boUpper, &QLineEdit::editingFinished, this, &frmChangeBounds::boUpper_LostFocus);
    connect(cmdSave, &QPushButton::clicked, this, &frmChangeBounds::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangeBounds::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmChangeBounds::cmdHelp_Click);
    SetHelpKey(this, kChangeBoundsHelpContext);
}

// A box that loses the focus while the dialog goes away is checked no more.
frmChangeBounds::~frmChangeBounds()
{
    for (QLineEdit* box : {boLower, boUpper})
        disconnect(box, nullptr, this, nullptr);
}

void frmChangeBounds::Show(std::vector<std::int32_t> group)
{
    if (group.empty())
        return;
    frmChangeBounds dialog(std::move(group), QApplication::activeWindow());
    ShowBoundDialog(dialog);
}

// Opening, once: the upper bound's box has the focus with its whole text selected.
void frmChangeBounds::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (opened_)
        return;
    opened_ = true;
    boUpper->setFocus();
    boUpper->selectAll();
}

// Enter in a box moves on to the next control, as Tab does.
bool frmChangeBounds::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (watched == boLower || watched == boUpper)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// A check's own message moves the focus and may end the editing once more: that starts no
// second check.
void frmChangeBounds::check(bool (ChangeBounds::*left)())
{
    if (checking_)
        return;
    checking_ = true;
    (change_.*left)();
    checking_ = false;
}

void frmChangeBounds::boLower_LostFocus()
{
    check(&ChangeBounds::LowerLeft);
}

void frmChangeBounds::boUpper_LostFocus()
{
    check(&ChangeBounds::UpperLeft);
}

void frmChangeBounds::showBoxes()
{
    ShowBoundBox(boLower, change_.Lower);
    ShowBoundBox(boUpper, change_.Upper);
}

void frmChangeBounds::cmdSave_Click()
{
    if (checking_)
        return;
    checking_ = true;
    const bool saved = change_.Save();
    checking_ = false;
    if (saved)
        accept();
}

// Closing ends the editing of the box with the focus: no check for a dialog that is going.
void frmChangeBounds::done(int result)
{
    checking_ = true;
    QDialog::done(result);
}

void frmChangeBounds::cmdCancel_Click()
{
    reject();
}

void frmChangeBounds::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kChangeBoundsHelpContext);
}

} // namespace varnix
