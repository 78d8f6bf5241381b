/*
 * Shows how far a running operation has come and carries the user's wish to stop back to it. The
 * operation talks to a ProgressDisplay, whose implementation here passes the calls on to the one
 * progress window. StopNow links the two sides: the Stop button raises it, stopRequested reports
 * it, and closeEvent lets the window go only when it is set. start comes first, because it loads
 * the window; the other calls leave an unloaded window alone.
 */
#include "core/frmProgress.h"

#include "core/MainIcon.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace varnix {

namespace {
constexpr int kBarSteps = 1000; // the bar moves in thousandths of the caller's range
} // namespace

bool frmProgress::Unload()
{
    // With no window loaded there is nothing to refuse, so this counts as success.
    if (!IsLoaded())
        return true;
    // close() runs closeEvent, so the result is false when the window refuses.
    return current()->close();
}

frmProgress::frmProgress()
    : SingleWindow("frmProgress", nullptr, Qt::Window), progRegionAnalysis(new QProgressBar(this)),
      lblMessage(new QLabel(this)), cmdStop(new QPushButton("Stop", this))
{
    setWindowTitle("Progress: Analysis of Convex Enclosure");
    setWindowIcon(MainIcon());
    progRegionAnalysis->setObjectName("progRegionAnalysis");
    progRegionAnalysis->setRange(0, kBarSteps);
    progRegionAnalysis->setTextVisible(false);
    lblMessage->setObjectName("lblMessage");
    cmdStop->setObjectName("cmdStop");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progRegionAnalysis);
    layout->addWidget(lblMessage);
    layout->addWidget(cmdStop, 0, Qt::AlignHCenter);
    setFixedSize(420, 130);
    connect(cmdStop, &QPushButton::clicked, this, &frmProgress::cmdStop_Click);
    StopNow = false;
}

void frmProgress::setRange(float minimum, float maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    updateBar();
}

void frmProgress::setValue(float value)
{
    value_ = value;
    updateBar();
}

void frmProgress::updateBar()
{
    const float span = maximum_ - minimum_;
    // An empty or reversed range gives 0, which also avoids a division by zero.
    float share = span > 0 ? (value_ - minimum_) / span : 0.0f;
    share = std::clamp(share, 0.0f, 1.0f);
    // With the range 0 to 40 and the value 10, the share is 0.25 and the bar stands at 250 of
    // 1000. The clamp above keeps values outside the range at the ends of the bar.
    progRegionAnalysis->setValue(static_cast<int>(std::lround(share * kBarSteps)));
}

void frmProgress::setMessage(const QString& text)
{
    lblMessage->setText(text);
}

void frmProgress::showProgress()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    platform::ShowDialog(this);
}

void frmProgress::cmdStop_Click()
{
    // The click interrupts nothing; the operation learns of it when it next asks stopRequested.
    StopNow = true;
    cmdStop->setText("Stopping...");
}

void frmProgress::closeEvent(QCloseEvent* event)
{
    // The window's own close button therefore has no effect until Stop is pressed or the operation
    // finishes.
    if (!StopNow) {
        event->ignore();
        return;
    }
    SingleWindow::closeEvent(event);
}

void frmProgress::changeEvent(QEvent* event)
{
    // The event also comes when the window loses activation, hence the second test; the third
    // keeps "Stopping..." while a stop is pending.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !StopNow)
        cmdStop->setText("Stop");
    QWidget::changeEvent(event);
}

namespace {
class Display : public ProgressDisplay {
public:
    void start(const std::string& caption, float minimum, float maximum,
               const std::string& message, bool visible) override
    {
        frmProgress* w = frmProgress::Get();
        // A window still loaded from an earlier run may hold true here, which would stop the new
        // operation at once.
        w->StopNow = false;
        w->cmdStop->setText("Stop");
        w->setWindowTitle(QString::fromStdString(caption));
        w->setRange(minimum, maximum);
        // setRange redraws the bar with the old value, so the value is then put at the minimum to
        // begin empty.
        w->setValue(minimum);
        w->setMessage(QString::fromStdString(message));
        if (visible)
            w->showProgress();
    }
    void setValue(float value) override
    {
        // Get() would load a new window, so IsLoaded is asked first, here and in the methods
        // below.
        if (frmProgress::IsLoaded())
            frmProgress::Get()->setValue(value);
    }
    void setMessage(const std::string& message) override
    {
        if (frmProgress::IsLoaded())
            frmProgress::Get()->setMessage(QString::fromStdString(message));
    }
    // A window closed under the operation can no longer show a Stop: the operation ends.
    bool stopRequested() override
    {
        return !frmProgress::IsLoaded() || frmProgress::Get()->StopNow;
    }
    void finish() override
    {
        if (!frmProgress::IsLoaded())
            return;
        // This must come before Unload, or closeEvent would ignore the close and the window would
        // stay.
        frmProgress::Get()->StopNow = true;
        frmProgress::Unload();
    }
    void show() override
    {
        if (frmProgress::IsLoaded())
            frmProgress::Get()->showProgress();
    }
    void setCaption(const std::string& caption) override
    {
        if (frmProgress::IsLoaded())
            frmProgress::Get()->setWindowTitle(QString::fromStdString(caption));
    }
    void setRange(float minimum, float maximum) override
    {
        if (frmProgress::IsLoaded())
            frmProgress::Get()->setRange(minimum, maximum);
    }
    float maximum() override { return frmProgress::IsLoaded() ? frmProgress::Get()->maximum() : 0.0f; }
    bool loaded() override { return frmProgress::IsLoaded(); }
};
} // namespace

ProgressDisplay& frmProgressDisplay()
{
    // One object serves all callers; it has no fields, as the state lives in the window.
    static Display display;
    return display;
}

} // namespace varnix
