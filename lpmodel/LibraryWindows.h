#pragma once
// The library's windows (its dialogs, its progress window, the model window) live in a library
// of their own, libquillet_ui.so, which installs them here as it loads. A program that links it
// has them from the start; otherwise the first member of LPModel that shows a window loads it
// from beside this library, so a program that only reads, writes and evaluates models loads
// no window system.
#include <cstdint>
#include <memory>
#include <string>

namespace quillet {

class LPModel;
class SimplifyProgress;
class frmViewEquations;

class LibraryWindows {
public:
    virtual ~LibraryWindows() = default;
    // ReadMPSFile's dialog of the default bounds.
    virtual void askDefaultBounds(LPModel& model) = 0;
    // ReadMPSFile's progress window over a file of `size` characters: showing it runs the
    // model's StartFileReding, which closes it.
    virtual void readShowingProgress(LPModel& model, std::int64_t size) = 0;
    // The model window shows the model again, as it is now.
    virtual void refresh(frmViewEquations& window) = 0;
    // SimplifyMPSModel's progress window, loaded and kept hidden: it pumps events without the
    // user's input. It is unloaded when the object goes.
    virtual std::unique_ptr<SimplifyProgress> hiddenSimplifyProgress() = 0;
    // Shows the simplification log in the text viewer, over `owner` when there is one; false
    // when it cannot.
    virtual bool showLog(const std::string& path, frmViewEquations* owner) = 0;
    // The model window, modally, at the model's first row, at row `number` or at column `number`.
    enum class At { Model, Row, Column };
    virtual void showModelWindow(LPModel& model, bool editing, At at, std::int32_t number) = 0;
};

// Called by libquillet_ui.so as it loads.
void SetLibraryWindows(LibraryWindows* windows);
// The windows, loaded at the first call; a library that cannot be loaded is an error that says why.
LibraryWindows& Windows();

} // namespace quillet
