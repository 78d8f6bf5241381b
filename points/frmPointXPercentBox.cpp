/*
 * Builds the percentage dialog, checks its entry and passes it on with the two option choices.
 * Show runs it on the stack and turns the dialog result into true or false. The OK path is
 * cmdDone_Click: a refused percentage keeps the dialog open, an accepted one is applied before the
 * dialog closes. The point is held by reference, so it has to outlive the dialog.
 */
#include "points/frmPointXPercentBox.h"

#include "core/MainIcon.h"
#include "core/frmHelp.h"
#include "platform/WindowPlacement.h"
#include "points/XPercentBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace varnix {

namespace {
// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}

// A frame without caption holding its own option group.
QFrame* optionFrame(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    // The options of one frame exclude each other through this group and do not affect those of
    // another frame. Widgets that are no radio buttons, such as Label1, are laid out but stay
    // outside the group.
    auto* group = new QButtonGroup(frame);
    for (QWidget* w : widgets) {
        layout->addWidget(w);
        w->setParent(frame);
        if (auto* option = qobject_cast<QRadioButton*>(w))
            group->addButton(option);
    }
    return frame;
}
} // namespace

frmPointXPercentBox::frmPointXPercentBox(const PointData& point, QWidget* parent) : QDialog(parent), point_(point)
{
    setObjectName("frmPointXPercentBox");
    setWindowTitle("Set x% Box Around Point");
    setWindowIcon(MainIcon());
    Label2 = named(new QLabel("Set new temp bounds as "), "Label2");
    txtPercent = named(new QLineEdit("10"), "txtPercent");
    Label3 = named(new QLabel("% of selected bounds"), "Label3");
    optUseTempBounds = named(new QRadioButton("Use Temp Bounds"), "optUseTempBounds");
    optUseOrigBounds = named(new QRadioButton("Use Original Bounds"), "optUseOrigBounds");
    Label1 = named(new QLabel("If the box would violate variable bounds, then"), "Label1");
    optTruncate = named(new QRadioButton("Truncate Box Edge"), "optTruncate");
    optShift = named(new QRadioButton("Shift Box"), "optShift");
    // The doubled ampersand shows as one; a single one would mark a shortcut letter.
    cmdDone = named(new QPushButton("Implement && Exit", this), "cmdDone");
    cmdCancel = named(new QPushButton("Cancel", this), "cmdCancel");
    cmdHelp = named(new QPushButton("Help", this), "cmdHelp");
    // Both defaults are set while the options have no parent yet. As siblings under one parent
    // they would exclude each other, and the second call would uncheck the first.
    optUseTempBounds->setChecked(true);
    optTruncate->setChecked(true);
    txtPercent->setMaximumWidth(60);

    auto* width = new QFrame(this);
    width->setFrameShape(QFrame::StyledPanel);
    auto* widthLayout = new QHBoxLayout(width);
    // The casts give the braced list one element type; without them the loop could not deduce it
    // from labels and a line edit.
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(txtPercent), static_cast<QWidget*>(Label3)}) {
        w->setParent(width);
        widthLayout->addWidget(w);
    }
    widthLayout->addStretch(1);
    QFrame* reference = optionFrame(this, {optUseTempBounds, optUseOrigBounds});
    QFrame* edges = optionFrame(this, {Label1, optTruncate, optShift});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDone);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(width);
    auto* options = new QHBoxLayout;
    options->addWidget(reference);
    options->addWidget(edges);
    layout->addLayout(options);
    layout->addLayout(buttons);
    cmdDone->setDefault(true);
    // Whole-number division gives 313 by 190 pixels.
    resize(4695 / 15, 2850 / 15);

    connect(cmdDone, &QPushButton::clicked, this, &frmPointXPercentBox::cmdDone_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPointXPercentBox::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmPointXPercentBox::cmdHelp_Click);
    // Enter in the percentage box reaches the default button, "Implement & Exit".
}

bool frmPointXPercentBox::Show(const PointData& point)
{
    frmPointXPercentBox dialog(point, QApplication::activeWindow());
    dialog.setModal(true);
    return platform::ExecDialog(dialog) == QDialog::Accepted;
}

void frmPointXPercentBox::cmdDone_Click()
{
    double p = 0;
    // p counts only when the check returns true. After a refusal the text is selected and focused,
    // so the next typing replaces it.
    if (!CheckBoxPercent(txtPercent->text().toStdString(), p)) {
        txtPercent->selectAll();
        txtPercent->setFocus();
        return;
    }
    // By the rule in XPercentBox.h, 10 % gives f = 10 / 200 = 0.05. In bounds 0 to 40 that is a
    // half-width of 2, so a coordinate of 1 gets 0 to 3 when truncated and 0 to 4 when shifted.
    ApplyXPercentBox(point_, p, optUseTempBounds->isChecked(), optShift->isChecked());
    accept();
}

void frmPointXPercentBox::cmdCancel_Click()
{
    reject();
}

void frmPointXPercentBox::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kXPercentBoxHelpContext);
}

} // namespace varnix
