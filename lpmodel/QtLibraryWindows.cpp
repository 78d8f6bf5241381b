// The library's windows as Qt shows them, installed as this library loads.
#include "lpmodel/LPModel.h"
#include "lpmodel/LibraryWindows.h"
#include "lpmodel/Simplifier.h"
#include "lpmodel/editor/frmViewEquations.h"
#include "lpmodel/frmProgress.h"
#include "lpmodel/frmSetDefaultBounds.h"

#include "platform/DoEvents.h"
#include "platform/TextViewer.h"
#include "platform/WindowPlacement.h"

#include <QApplication>

namespace quillet {

namespace {

// The progress window stays hidden while the model is simplified, and the event pump lets no
// user input through: no window may act on a model that is half changed.
class HiddenProgress : public SimplifyProgress {
public:
    HiddenProgress() : window_(QApplication::activeWindow())
    {
        window_.setCaption("Progress: Simplifying MPS Model");
        window_.setBar(0, 1);
    }
    ~HiddenProgress() override { window_.StopNow = true; }
    void show(std::int64_t value, std::int64_t maximum, const std::string& caption) override
    {
        window_.setBar(value, maximum);
        window_.setCaption(caption);
        // Painting and other pending events run here, in the middle of the simplifying, so the
        // pump must keep user input out.
        platform::DoEvents(platform::Pump::WithoutUserInput);
    }
    bool stopNow() const override { return window_.StopNow; }

private:
    frmProgress window_;
};

class QtLibraryWindows : public LibraryWindows {
public:
    void askDefaultBounds(LPModel& model) override
    {
        frmSetDefaultBounds bounds(model, QApplication::activeWindow());
        platform::ExecDialog(bounds);
    }

    void readShowingProgress(LPModel& model, std::int64_t size) override
    {
        frmProgress window(QApplication::activeWindow());
        // The model, caption and range are set before ExecDialog, since the reading starts as soon
        // as the window is shown.
        window.setParentModel(&model);
        window.setCaption("Progress: Reading MPS File");
        window.setBar(0, size);
        window.raise();
        // Clears the model's progress pointer on every way out, an exception included. Declared
        // after window, it is destroyed first, so the model never holds a pointer to a dead
        // window.
        struct Shown {
            LPModel& model;
            ~Shown() { model.setReadProgress(nullptr); }
        } shown{model};
        model.setReadProgress(&window);
        platform::ExecDialog(window); // showing it runs StartFileReding, which closes it
    }

    void refresh(frmViewEquations& window) override { window.RefreshForm(); }

    // Each call makes a new window, which the caller owns and ends by dropping the pointer.
    std::unique_ptr<SimplifyProgress> hiddenSimplifyProgress() override { return std::make_unique<HiddenProgress>(); }

    bool showLog(const std::string& path, frmViewEquations* owner) override
    {
        return platform::TextViewer::open(path, nullptr, owner) != nullptr;
    }

    void showModelWindow(LPModel& model, bool editing, At at, std::int32_t number) override
    {
        model.put_frmViewEquationsIsShowing(true);
        frmViewEquations window(model, QApplication::activeWindow());
        // The model holds a plain pointer to a window on this stack frame, so it is set back to
        // null below, before the window is destroyed.
        model.setViewWindow(&window);
        window.EditMode(editing);
        switch (at) {
        case At::Model: window.ShowModally(); break;
        // The number counts from 0 and the window's rows and columns from 1: record 0 is shown as
        // row 1. At::Model does not use the number.
        case At::Row: window.ShowRow(number + 1); break;
        case At::Column: window.ShowCol(number + 1); break;
        }
        model.setViewWindow(nullptr);
    }
};

struct Installed {
    Installed()
    {
        // Static, so that the address handed over stays valid after this constructor returns.
        static QtLibraryWindows windows;
        SetLibraryWindows(&windows);
    }
};
// Initialising this constant is what registers the windows; nothing else refers to it, so it must
// stay although it looks unused.
const Installed installed;

} // namespace

} // namespace quillet
