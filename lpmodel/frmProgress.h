#pragma once
// The library's progress window: its activation runs the read of its model; Stop ends a
// long operation after a confirmation. It refuses to close while StopNow is false.
#include "lpmodel/MpsReader.h"

#include <QDialog>
#include <QElapsedTimer>

class QProgressBar;
class QPushButton;

namespace quillet {

class LPModel;

class frmProgress : public QDialog, public ReadProgress {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);

    bool StopNow = false;
    void setParentModel(LPModel* model) { parent_ = model; }

    // The window's caption and its bar, with the bar's range in any unit (64-bit).
    void setCaption(const std::string& caption);
    void setBar(std::int64_t value, std::int64_t maximum);

    void report(std::int64_t charsRead, std::int64_t fileLength) override;
    bool stopNow() const override { return StopNow; }
    void finished() override
    {
        StopNow = true;
        accept();
    }

    void cmdStop_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    LPModel* parent_ = nullptr;
    bool readStarted_ = false;
    QPushButton* cmdStop_;
    QProgressBar* ProgressBar_;
    QElapsedTimer sinceRefresh_;
};

} // namespace quillet
