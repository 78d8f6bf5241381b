/*
 * Builds the trace dialog, fills it from the global TraceFileName, and on OK hands the typed name
 * to OpenTraceFile and sets TraceEnabled. The Open Trace menu follows the outcome: enabled on
 * Cancel or when no trace file is named, disabled when one is. Both ways out by button go through
 * closeByButton, which marks the close as settled; a close by other means reaches closeEvent
 * unmarked, and the menu is enabled there.
 */
#include "core/frmTrace.h"

#include "core/MainIcon.h"
#include "core/MainWindowHooks.h"
#include "core/MdiChild.h"
#include "core/Trace.h"
#include "core/frmHelp.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace varnix {

namespace {
void warn(const std::string& text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
}
} // namespace

frmTrace::frmTrace()
    : SingleWindow("frmTrace", nullptr), boFileName(new QLineEdit(this)),
      opTraceOn(new QRadioButton("Trace ON", this)), opTraceOff(new QRadioButton("Trace OFF", this)),
      cmdOK(new QPushButton("OK", this)), cmdCancel(new QPushButton("Cancel", this)),
      cmdHelp(new QPushButton("Help", this))
{
    setWindowTitle("Trace File");
    setWindowIcon(MainIcon());

    boFileName->setObjectName("boFileName");
    opTraceOn->setObjectName("opTraceOn");
    opTraceOff->setObjectName("opTraceOff");
    cmdOK->setObjectName("cmdOK");
    cmdCancel->setObjectName("cmdCancel");
    cmdHelp->setObjectName("cmdHelp");
    cmdOK->setDefault(true);
    opTraceOff->setChecked(true);
    // Lets eventFilter see the box's keys before the box handles them.
    boFileName->installEventFilter(this);

    auto* frame = new QGroupBox(this);
    auto* options = new QHBoxLayout(frame);
    // The layout makes the group box the parent of both buttons, and Qt keeps radio buttons of one
    // parent exclusive, so reading opTraceOn alone is enough.
    options->addWidget(opTraceOn);
    options->addWidget(opTraceOff);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Trace File Name", this));
    layout->addWidget(boFileName);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setFixedSize(360, 170);

    connect(cmdOK, &QPushButton::clicked, this, &frmTrace::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrace::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmTrace::cmdHelp_Click);

    // Load: the current trace file name, the closing flag clear.
    boFileName->setText(QString::fromStdString(TraceFileName));
    closingByButton_ = false;
}

// The flag must be set before Unload: closeEvent would otherwise enable the menu again after OK
// had disabled it.
void frmTrace::closeByButton()
{
    closingByButton_ = true;
    Unload();
}

void frmTrace::cmdCancel_Click()
{
    main_window::EnableOpenTraceMenu();
    closeByButton();
}

void frmTrace::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kTraceHelpContext);
}

void frmTrace::cmdOK_Click()
{
    const bool traceOn = opTraceOn->isChecked();
    std::string name = boFileName->text().toStdString();
    // Nothing has changed yet, so the dialog stays open for a correction.
    if (name.empty() && traceOn) {
        warn("Trace is ON, Trace file name is required!!!");
        return;
    }
    // This does not stop OK: with "run.trc" typed and Trace OFF chosen, the name still goes to
    // OpenTraceFile and TraceEnabled becomes 0.
    if (!name.empty() && !traceOn)
        warn("Trace is OFF.  To enable tracing, check Enabled in File/Trace/Enabled");
    OpenTraceFile(name);
    // From here the global TraceFileName counts, not the typed name, so the flag and the menu
    // follow what it holds after OpenTraceFile.
    TraceEnabled = (traceOn && !TraceFileName.empty()) ? 1 : 0;
    if (TraceFileName.empty())
        main_window::EnableOpenTraceMenu();
    else
        main_window::DisableOpenTraceMenu();
    closeByButton();
}

void frmTrace::closeEvent(QCloseEvent* event)
{
    // Closed by its close box or by the unloading of every window: as Cancel.
    if (!closingByButton_) {
        closingByButton_ = true;
        main_window::EnableOpenTraceMenu();
    }
    SingleWindow::closeEvent(event);
}

void frmTrace::changeEvent(QEvent* event)
{
    // Qt sends this event on losing activation as well; isActiveWindow() lets only the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RestoreIfMaximized(this);
    QWidget::changeEvent(event);
}

bool frmTrace::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the name box moves on to the next control, as in every entry box.
    if (watched == boFileName && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            // Stops the key here, so that it does not reach keyPressEvent and press OK.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmTrace::keyPressEvent(QKeyEvent* event)
{
    // OK is the default button: Enter presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdOK_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace varnix
