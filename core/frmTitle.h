#pragma once
// The splash window: shown over the main window at start-up and unloaded by the main
// window's first timer tick.
#include <QWidget>

class QLabel;
class QPushButton;

namespace varnix {

class frmTitle : public QWidget {
    Q_OBJECT
public:
    // Loads the splash as a child of `mainWindow` and makes it visible.
    static frmTitle* Load(QWidget* mainWindow);
    static frmTitle* Current();
    static bool IsLoaded();
    static void Unload();

    QPushButton* Command1;
    QLabel* Picture;
    QLabel* lblVersion;

    ~frmTitle() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmTitle(QWidget* mainWindow);
    void forget();
};

} // namespace varnix
