#pragma once
#include <QMainWindow>

class QMdiArea;

namespace varnix {

// The main window: the MDI area that holds every child window.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_;
};

} // namespace varnix
