/*
 * Runs a modal window over the reading of a model. Its first show queues the read, the reader
 * calls back into report, and report moves the bar and pumps events so that the Stop button can
 * answer in the meantime. StopNow ties these together: a confirmed Stop or the end of the read
 * sets it, the reader can poll it, and the window can be dismissed by the user only once it is
 * true.
 */
#include "lpmodel/frmProgress.h"

#include "lpmodel/LPModel.h"

#include "platform/DoEvents.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillet {

namespace {
constexpr int kBarSteps = 10000;
constexpr qint64 kRefreshMs = 25;
} // namespace

frmProgress::frmProgress(QWidget* parent)
    : QDialog(parent), cmdStop_(new QPushButton("Stop", this)), ProgressBar_(new QProgressBar(this))
{
    setObjectName("frmProgress");
    setWindowTitle("Reading MPS file");
    setModal(true);
    cmdStop_->setObjectName("cmdStop");
    ProgressBar_->setObjectName("ProgressBar");
    ProgressBar_->setRange(0, kBarSteps);
    ProgressBar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar_);
    layout->addWidget(cmdStop_, 0, Qt::AlignHCenter);
    resize(360, 100);
    connect(cmdStop_, &QPushButton::clicked, this, &frmProgress::cmdStop_Click);
}

void frmProgress::setCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void frmProgress::setBar(std::int64_t value, std::int64_t maximum)
{
    // The division is done in double, so 64-bit counts need not fit the bar's int range: 250 of
    // 1000 gives step 2500. A value past the maximum stays at the full bar.
    double share = maximum > 0 ? static_cast<double>(value) / static_cast<double>(maximum) : 0.0;
    ProgressBar_->setValue(static_cast<int>(std::min(1.0, share) * kBarSteps));
}

void frmProgress::report(std::int64_t charsRead, std::int64_t fileLength)
{
    // The reader reports every 100 lines; the window is refreshed and events pumped only
    // every ~25 ms, so a fast read is not slowed by its own progress.
    if (sinceRefresh_.isValid() && sinceRefresh_.elapsed() < kRefreshMs)
        return;
    sinceRefresh_.start();
    setBar(charsRead, fileLength);
    double share = fileLength > 0 ? static_cast<double>(charsRead) / static_cast<double>(fileLength) : 1.0;
    setCaption("Progress:  Reading MPS File (" + platform::Format(share, "0.##%") + ")");
    platform::DoEventsNow();
}

void frmProgress::cmdStop_Click()
{
    if (platform::MsgBox("Are you sure you wish to stop?", platform::Buttons::YesNo, platform::Icon::None, "Confirm")
        != platform::Answer::Yes)
        return;
    // Only raises the flag; the window stays open until the running operation notices it.
    StopNow = true;
    cmdStop_->setText("Stopping...");
}

void frmProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (readStarted_ || !parent_)
        return;
    // One show runs one read, once the window is up.
    readStarted_ = true;
    if (!StopNow)
        cmdStop_->setText("Stop");
    // The zero timer lets this event return first; a direct call would hold up the show for the
    // whole read.
    QTimer::singleShot(0, this, [this] { parent_->StartFileReding(); });
}

void frmProgress::closeEvent(QCloseEvent* event)
{
    if (!StopNow)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so it needs the same guard as closeEvent.
void frmProgress::reject()
{
    if (StopNow)
        QDialog::reject();
}

} // namespace quillet
