/*
 * Shows one failed point of the last profile plot at a time, chosen by number from an editable
 * list. The profile window opens it through Show; the constructor copies the error points into the
 * list and selects the first. Each choice passes the point's number to grid_, and the grid view
 * displays what grid_ then holds. Leaving the list with text that doesn't match the current item
 * goes back to the first point.
 */
#include "points/frmProfileError.h"

#include "core/HelpKey.h"
#include "core/MainIcon.h"
#include "core/MdiChild.h"
#include "core/Windows.h"
#include "core/frmHelp.h"
#include "points/frmProfile.h"
#include "workshops/GridView.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnix {

namespace {

// 5600 x 4600 twips.
constexpr int kWidth = 373;
// The twips divided by 15 and rounded: 5600 / 15 = 373.3 gives 373, and 4600 / 15 = 306.7 gives
// 307.
constexpr int kHeight = 307;

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

void frmProfileError::Show(frmProfile& profile)
{
    frmProfileError* w = load(profile);
    ShowChildWindow(w, false, [w](QMdiSubWindow*) { SetChildWindowSize(w, kWidth, kHeight, false); });
    if (!w->shown_) {
        // Without this flag each Show would register the activation callback again.
        w->shown_ = true;
        CallWhenActivated(w, [w] { w->Form_Activate(); });
    }
}

frmProfileError::~frmProfileError()
{
    // The grid view watches grid_, a member that goes before the window's children.
    delete fgrdProfileErrors;
}

frmProfileError::frmProfileError(frmProfile& profile)
    : SingleWindow("frmProfileError", nullptr), grid_(profile.profiler())
{
    setWindowIcon(MainIcon());
    setWindowTitle("Profile Math Errors");
    fgrdProfileErrors = new GridView(grid_, this);
    fgrdProfileErrors->setObjectName("fgrdProfileErrors");
    cbPtNum = new QComboBox(this);
    cbPtNum->setObjectName("cbPtNum");
    cbPtNum->setEditable(true);
    // Typed text never becomes a list item, so every item keeps the point number stored with it.
    cbPtNum->setInsertPolicy(QComboBox::NoInsert);
    Label1 = label(this, "Label1", "   Point Number:");
    Label4 = label(this, "Label4", "Points causing mathematical errors are plotted with function value of zero");
    Label4->setWordWrap(true);
    cmdTrace = button(this, "cmdTrace", "Trace this point");
    cmdExit = button(this, "cmdExit", "Exit");
    cmdHelp = button(this, "cmdHelp", "Help");

    auto* choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(cbPtNum, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdTrace);
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(fgrdProfileErrors, 1);
    layout->addWidget(Label4);
    layout->addLayout(buttons);

    // activated reports choices by the user and not setCurrentIndex, which is why selectFirstItem
    // calls the handler itself.
    connect(cbPtNum, qOverload<int>(&QComboBox::activated), this, [this](int) { cbPtNum_Click(); });
    connect(cmdTrace, &QPushButton::clicked, this, &frmProfileError::cmdTrace_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmProfileError::cmdExit_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmProfileError::cmdHelp_Click);
    // The box and its inner edit field are separate widgets, and keys or focus changes can arrive
    // at either.
    cbPtNum->installEventFilter(this);
    cbPtNum->lineEdit()->installEventFilter(this);
    SetHelpKey(this, kProfileErrorHelpContext);

    // Form_Load: the list in plot order, the first item chosen.
    profile.CopyErrorPts(cbPtNum);
    selectFirstItem();
}

void frmProfileError::selectFirstItem()
{
    // An empty list has no item 0 to select, so the grid stays as it was.
    if (cbPtNum->count() == 0)
        return;
    cbPtNum->setCurrentIndex(0);
    // Sets the text too, so that typed text is replaced even if item 0 was current already.
    cbPtNum->setEditText(cbPtNum->itemText(0));
    cbPtNum_Click();
}

void frmProfileError::Form_Activate()
{
    RestoreIfMaximized(this);
}

void frmProfileError::cbPtNum_Click()
{
    // The index is a place in the list, not a point number: with points 7 and 12 listed, index 1
    // leads to 12. It is -1 when nothing is chosen, and the grid is then left alone.
    const int index = cbPtNum->currentIndex();
    if (index >= 0)
        grid_.ShowErrorPointValues(cbPtNum->itemData(index).toInt());
}

void frmProfileError::cbPtNum_LostFocus()
{
    // Text typed into the box chooses nothing: the first point is shown again.
    const int index = cbPtNum->currentIndex();
    // With "12" chosen and "99" typed over it, the texts differ and the first item returns; an
    // untouched choice stays.
    if (index < 0 || cbPtNum->currentText() != cbPtNum->itemText(index))
        selectFirstItem();
}

void frmProfileError::cmdTrace_Click()
{
    grid_.cmdTrace_Click();
}

void frmProfileError::cmdExit_Click()
{
    Unload();
}

void frmProfileError::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kProfileErrorHelpContext);
}

bool frmProfileError::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Both Enter keys are passed on as 13 to move the focus like Tab. Returning true ends the
        // event here, so the combo box doesn't act on the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            std::int16_t keyCode = 13;
            EnterAsTab(keyCode);
            return true;
        }
    }
    // The box and its edit field hand the focus to each other, and its list takes it while it
    // is open: leaving the box is the focus going elsewhere.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // This is null when no widget of the application has the focus; that counts as leaving the
        // box too. The focus event itself isn't consumed, so the widget still handles it.
        QWidget* now = QApplication::focusWidget();
        if (now != cbPtNum && !cbPtNum->isAncestorOf(now))
            cbPtNum_LostFocus();
    }
    return SingleWindow::eventFilter(watched, e);
}

} // namespace varnix
