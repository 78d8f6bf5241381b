/*
 * Lets the user change the sampling role of the current constraint, or reset the roles of all
 * constraints at once. Showing the dialog loads the role into three radio buttons, and saving
 * turns the checked one back into a role for SaveSamplingRole. The current constraint is looked up
 * anew at each of these moments, not remembered by the dialog. The reset buttons bypass the radio
 * buttons, may bring up a filtered and sorted Constraints Workshop, and then close the dialog.
 */
#include "analysis/frmChangeSamplingBehavior.h"

#include "core/HelpKey.h"
#include "core/MainIcon.h"
#include "core/ModelStore.h"
#include "core/frmHelp.h"
#include "platform/WindowPlacement.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace varnix {

namespace {
// Grid column of "sampling" in the Constraints Workshop.
constexpr std::int32_t kSamplingColumn = 12;

// Returns the widget with its own type, so creating, naming and assigning it fit in one
// expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}

QLabel* wrapped(QWidget* parent, const char* name, const char* text)
{
    auto* l = named(new QLabel(text, parent), name);
    l->setWordWrap(true);
    return l;
}
} // namespace

// Drives the workshop through its own controls: each choice is set first and the matching click
// handler then applies it. The filter runs before the sort. If the workshop does not open, nothing
// happens.
void ListHundredPercentEffective()
{
    frmSortConstraints* w = frmSortConstraints::Open();
    if (!w)
        return;
    // Reverse left checked would list every constraint but these.
    w->chkReverse->setChecked(false);
    w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::Effectiveness100);
    w->cmdShowOnly_Click();
    // The column must be current before the sort is started below.
    w->workshop().SetCol(kSamplingColumn);
    w->cboSortType->setCurrentIndex(1); // "descending"
    w->cmdSort_Click();
}

// Builds the widgets, lays them out and connects the buttons; the constraint's name and role are
// filled in only when the dialog is shown. The three radio buttons share one parent, which is what
// makes Qt allow only one of them to be checked at a time.
frmChangeSamplingBehavior::frmChangeSamplingBehavior(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmChangeSamplingBehavior");
    setWindowTitle("Change Sampling Enclosure");
    setWindowIcon(MainIcon());
    lblConstraintName = named(new QLabel("Constraint: constraint-name", this), "lblConstraintName");
    // A constraint name is free text. Without this, QLabel would guess the format and could render
    // a name such as "<b>x</b>" as markup.
    lblConstraintName->setTextFormat(Qt::PlainText);
    optEnclosure = named(new QRadioButton("Treat as part of the sampling enclosure", this), "optEnclosure");
    optAnalyze = named(new QRadioButton("Analyze", this), "optAnalyze");
    optIgnore = named(new QRadioButton("Ignore", this), "optIgnore");
    cmdSaveAndExit = named(new QPushButton("Save and Exit", this), "cmdSaveAndExit");
    cmdCancel = named(new QPushButton("Cancel", this), "cmdCancel");
    cmdHelp = named(new QPushButton("Help", this), "cmdHelp");
    Label3 = named(new QLabel("Reset All Constraints", this), "Label3");
    cmdResetMaximum = named(new QPushButton("Maximum Analysis", this), "cmdResetMaximum");
    Label1 = wrapped(this, "Label1",
                     "Include all appropriate constraints in sampling enclosure and analyze as many other "
                     "constraints as possible");
    cmdResetMinimum = named(new QPushButton("Minimum Analysis", this), "cmdResetMinimum");
    Label2 = wrapped(this, "Label2",
                     "Include all appropriate constraints in sampling enclosure and ignore as many other "
                     "constraints as possible");
    // Enter triggers saving unless another button has the focus.
    cmdSaveAndExit->setDefault(true);

    auto* options = new QVBoxLayout;
    for (QRadioButton* o : {optEnclosure, optAnalyze, optIgnore})
        options->addWidget(o);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSaveAndExit, cmdCancel, cmdHelp})
        buttons->addWidget(b);
    auto* resets = named(new QGroupBox(this), "fraReset");
    // Creating the grid on the group box makes the widgets added to it children of that box,
    // although they were created with the dialog as parent.
    auto* resetGrid = new QGridLayout(resets);
    resetGrid->addWidget(Label3, 0, 0, 1, 2);
    resetGrid->addWidget(cmdResetMaximum, 1, 0, Qt::AlignTop);
    resetGrid->addWidget(Label1, 1, 1);
    resetGrid->addWidget(cmdResetMinimum, 2, 0, Qt::AlignTop);
    resetGrid->addWidget(Label2, 2, 1);
    // Extra width goes to the explanations, not to the buttons.
    resetGrid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblConstraintName);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addSpacing(8);
    layout->addWidget(resets);
    setMinimumWidth(420);

    connect(cmdSaveAndExit, &QPushButton::clicked, this, &frmChangeSamplingBehavior::cmdSaveAndExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangeSamplingBehavior::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmChangeSamplingBehavior::cmdHelp_Click);
    connect(cmdResetMaximum, &QPushButton::clicked, this, &frmChangeSamplingBehavior::cmdResetMaximum_Click);
    connect(cmdResetMinimum, &QPushButton::clicked, this, &frmChangeSamplingBehavior::cmdResetMinimum_Click);
    SetHelpKey(this, kChangeSamplingBehaviorHelpContext);
}

void frmChangeSamplingBehavior::Show()
{
    if (CurrentConstraint() < 0)
        return;
    // The active window can be null. With a parent the dialog blocks only that window and its
    // ancestors; without one it blocks the whole application.
    frmChangeSamplingBehavior dialog(QApplication::activeWindow());
    if (dialog.parentWidget())
        dialog.setWindowModality(Qt::WindowModal);
    else
        dialog.setModal(true);
    platform::ExecDialog(dialog);
}

// Refills the dialog each time it is shown, after the base class has handled the event.
void frmChangeSamplingBehavior::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmChangeSamplingBehavior::Form_Activate()
{
    // Show has already tested this, but the constructor is public and the dialog can be shown
    // without it.
    const std::int32_t con = CurrentConstraint();
    if (con < 0) {
        // Closed once the dialog's own event loop runs: closing it while it is being shown
        // would leave that loop waiting for a window that is gone.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    const FuncData& c = Cons[static_cast<std::size_t>(con)];
    lblConstraintName->setText(QString::fromStdString("Constraint: " + c.Name));
    // Empty when the role matches none of the three choices; then no button gets checked and
    // saving changes nothing.
    const std::optional<RoleChoice> choice = ChoiceOfRole(c.SamplingRole);
    QRadioButton* const option = !choice ? nullptr
                                 : *choice == RoleChoice::Enclosure ? optEnclosure
                                 : *choice == RoleChoice::Analyze   ? optAnalyze
                                                                    : optIgnore;
    if (option)
        option->setChecked(true);
}

void frmChangeSamplingBehavior::cmdSaveAndExit_Click()
{
    RoleChoice choice;
    if (optEnclosure->isChecked())
        choice = RoleChoice::Enclosure;
    else if (optAnalyze->isChecked())
        choice = RoleChoice::Analyze;
    else if (optIgnore->isChecked())
        choice = RoleChoice::Ignore;
    else
        return accept(); // no option chosen: nothing to save
    // When the role is not saved the dialog stays open with the user's choice still checked.
    if (SaveSamplingRole(CurrentConstraint(), choice))
        accept();
}

void frmChangeSamplingBehavior::cmdCancel_Click()
{
    reject();
}

void frmChangeSamplingBehavior::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kChangeSamplingBehaviorHelpContext);
}

void frmChangeSamplingBehavior::cmdResetMaximum_Click()
{
    reset(EnclosureReset::Maximum);
}

void frmChangeSamplingBehavior::cmdResetMinimum_Click()
{
    reset(EnclosureReset::Minimum);
}

// Resets every constraint's role at once, without asking and without regard to the radio buttons.
// The workshop is listed only when the returned count is above 0, and the dialog closes in either
// case.
void frmChangeSamplingBehavior::reset(EnclosureReset kind)
{
    if (ResetSamplingRoles(kind) > 0)
        ListHundredPercentEffective();
    accept();
}

} // namespace varnix
