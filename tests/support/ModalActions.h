#pragma once
// Acts on modal windows as a user would: each action waits for the modal window of its
// object name to be on top, then runs once. Actions left over fail the test; a window that
// does not come within 20 s ends the test program.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

namespace testing_support {

class ModalActions : public QObject {
public:
    ModalActions();
    ~ModalActions() override;

    ModalActions& when(const QString& objectName, std::function<void(QWidget*)> action);
    // Clicks the push button `button` of the window.
    ModalActions& click(const QString& objectName, const QString& button);

private:
    void poll();

    struct Action {
        QString objectName;
        std::function<void(QWidget*)> run;
    };
    static constexpr int kPatienceMs = 20000;
    std::deque<Action> actions_;
    QTimer timer_;
    QElapsedTimer waiting_;
};

} // namespace testing_support
