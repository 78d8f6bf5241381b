// The main window's status bar: five panels keyed ModelLoaded, SelVariable, SelConstraint,
// SelObjective and SelPoint that show the engine's status texts (a text the panel cuts whole as
// its tooltip), a one-text mode across the whole bar, and the panel clicks.
#include "app/frmMain.h"

#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "core/StatusSimpleText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>

namespace varnix {

void frmMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbStatus");
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* label = new QLabel(QString::fromStdString(StatusPanelText(i + 1)), bar);
        label->setObjectName(kPanelKeys[i]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(120);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        bar->addPermanentWidget(label, i == 0 ? 1 : 2);
        panels_[i] = label;
    }
    simpleText_ = new QLabel(bar);
    simpleText_->setObjectName("sbSimpleText");
    simpleText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    simpleText_->hide();
    bar->addWidget(simpleText_, 1);
}

QLabel* frmMain::panel(int index) const
{
    if (index < 1 || index > kPanelCount)
        return nullptr;
    return panels_[index - 1];
}

void frmMain::setPanelText(int index, const QString& text)
{
    SetStatusPanelText(index, text.toStdString());
}

void frmMain::showPanelText(int index, const QString& text)
{
    if (QLabel* p = panel(index))
        p->setText(text);
}

QString frmMain::panelText(int index) const
{
    QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void frmMain::setSimpleText(bool on, const QString& text)
{
    SetStatusSimpleText(on, text.toStdString());
}

void frmMain::showSimpleText(bool on, const QString& text)
{
    simpleText_->setText(text);
    simpleText_->setVisible(on);
    for (QLabel* p : panels_)
        p->setVisible(!on);
    statusBar()->repaint();
}

bool frmMain::simpleTextMode() const
{
    return !simpleText_->isHidden();
}

QString frmMain::simpleText() const
{
    return simpleText_->text();
}

QString frmMain::sbStatus_PanelClick(const QString& key)
{
    if (key == kPanelKeys[0])
        return runModelSourceCommand();
    if (!ModelIsLoaded)
        return QString();
    struct Link {
        const char* panel;
        const char* item;
        void (frmMain::*command)();
    };
    static const Link links[] = {{"SelVariable", "mnuWSVariables", &frmMain::mnuWSVariables_Click},
                                 {"SelConstraint", "mnuWSConstraints", &frmMain::mnuWSConstraints_Click},
                                 {"SelObjective", "mnuWSObjectives", &frmMain::mnuWSObjectives_Click},
                                 {"SelPoint", "mnuWSPoints", &frmMain::mnuWSPoints_Click}};
    for (const Link& link : links) {
        if (key == link.panel) {
            (this->*link.command)();
            return link.item;
        }
    }
    return QString();
}

// The File menu command of the model's source (after start-up, the source read from the
// settings file), whether or not a model is loaded.
QString frmMain::runModelSourceCommand()
{
    static const char* const items[] = {"mnuFileStartAmpl", "mnuFileStartGams", "mnuFileStartMPL",
                                        "mnuFileStartMPS"};
    if (ModelingSys < kSysAmpl || ModelingSys > kSysMps)
        return QString();
    const char* item = items[ModelingSys - kSysAmpl];
    // Through the handler, not the item: the item may be off while the program is busy, and
    // then the click is refused with a message like the command itself.
    if (ModelingSys == kSysAmpl)
        mnuFileStartAmpl_Click();
    else if (ModelingSys == kSysGams)
        mnuFileStartGams_Click();
    else if (ModelingSys == kSysMpl)
        mnuFileStartMPL_Click();
    else
        mnuFileStartMPS_Click();
    return item;
}

namespace {

// Whether the panel's text is wider than the room the panel gives it (inside its frame, margins
// and the indent a framed label keeps).
bool textCut(const QLabel* panel)
{
    const QFontMetrics metrics(panel->font());
    const int indent = panel->indent() >= 0 ? panel->indent()
                       : panel->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                                 : 0;
    const int room = panel->contentsRect().width() - 2 * panel->margin() - indent;
    return metrics.horizontalAdvance(panel->text()) > room;
}

} // namespace

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // A panel too narrow for its text (two long names alike but for their ends) shows it whole
    // as its tooltip.
    if (event->type() == QEvent::ToolTip) {
        for (QLabel* p : panels_) {
            if (watched != p)
                continue;
            const auto* help = static_cast<QHelpEvent*>(event);
            if (textCut(p))
                QToolTip::showText(help->globalPos(), p->text(), p);
            else
                QToolTip::hideText();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        for (QLabel* p : panels_) {
            if (watched == p && mouse->button() == Qt::LeftButton && p->rect().contains(mouse->pos())) {
                sbStatus_PanelClick(p->objectName());
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace varnix
