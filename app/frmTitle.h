#pragma once
// The splash window: shown over the main window at start-up and unloaded by the main
// window's first timer tick.
#include "core/SingleWindow.h"

class QLabel;
class QPushButton;

namespace varnix {

class frmTitle : public SingleWindow<frmTitle> {
    Q_OBJECT
    friend class SingleWindow<frmTitle>;

public:
    // Loads the splash as a child of `mainWindow` and makes it visible.
    static frmTitle* Load(QWidget* mainWindow);
    static frmTitle* Current();

    QPushButton* Command1;
    QLabel* Picture;
    QLabel* lblVersion;

private:
    // The splash needs its main window: it is loaded by Load, never by Get.
    using SingleWindow::Get;
    explicit frmTitle(QWidget* mainWindow);
};

} // namespace varnix
