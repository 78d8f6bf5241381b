#pragma once
// A window of which at most one is loaded at a time.
//
//   class frmX : public SingleWindow<frmX> {
//       Q_OBJECT
//       friend class SingleWindow<frmX>;   // Get() builds the window through its private constructor
//   ...
//   frmX::frmX() : SingleWindow("frmX", nullptr, Qt::Window) { ... }
//
// The window is named, deleted on close and registered for UnloadAllForms (core/Windows.h) under
// its name when it is built. Get() loads it on first use; once it is closed (an accepted close)
// or deleted, IsLoaded() is false, the registration ends and the next Get() loads a new one.
//
// Unload() closes a top-level window (TopLevel); a child window of the main window (MdiChild) is
// closed together with its sub-window. A window whose Unload() differs declares its own, which
// is also the one UnloadAllForms calls. A window that may refuse to close, or that has work to do
// when closed, overrides closeEvent and ends with SingleWindow::closeEvent(event).
#include "core/MdiChild.h"
#include "core/Windows.h"

#include <QCloseEvent>
#include <QWidget>

#include <utility>

namespace varnix {

enum class WindowKind { TopLevel, MdiChild };

template <class Derived, WindowKind Kind = WindowKind::TopLevel>
class SingleWindow : public QWidget {
public:
    // The one instance, loaded on first use.
    static Derived* Get() { return load(); }
    static bool IsLoaded() { return loaded_ != nullptr; }
    static void Unload()
    {
        if (!loaded_)
            return;
        if constexpr (Kind == WindowKind::MdiChild)
            CloseChildWindow(loaded_);
        else
            loaded_->close();
    }

protected:
    SingleWindow(const char* name, QWidget* parent, Qt::WindowFlags flags = {})
        : QWidget(parent, flags), name_(name)
    {
        setObjectName(name);
        RegisterWindow(name, [] { Derived::Unload(); });
        setAttribute(Qt::WA_DeleteOnClose);
    }

    ~SingleWindow() override { forget(); }

    // Loads the window with these constructor arguments unless one is loaded already.
    template <class... Args>
    static Derived* load(Args&&... args)
    {
        if (!loaded_)
            loaded_ = new Derived(std::forward<Args>(args)...);
        return current();
    }

    // The loaded window, or nullptr.
    static Derived* current() { return static_cast<Derived*>(loaded_); }

    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        if (event->isAccepted())
            forget();
    }

private:
    // The window is gone (closed, or about to be deleted): the next use loads a new one.
    void forget()
    {
        if (loaded_ != this)
            return;
        loaded_ = nullptr;
        UnregisterWindow(name_);
    }

    // Held as the base so that the check in ~SingleWindow never converts a destroyed Derived.
    static inline SingleWindow* loaded_ = nullptr;
    const char* name_;
};

} // namespace varnix
