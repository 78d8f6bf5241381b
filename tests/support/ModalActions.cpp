/*
 * Watches, from a zero-interval timer, for the modal window named at the front of a queue and runs
 * that entry's action on it. Entries behind the front are not looked for, so the queue order must
 * match the order in which the windows come up. Polling needs a running event loop, such as the
 * one a modal dialog runs.
 */
#include "tests/support/ModalActions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

ModalActions::ModalActions()
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ModalActions::poll);
    timer_.start();
}

ModalActions::~ModalActions()
{
    for (const Action& a : actions_)
        ADD_FAILURE() << "the modal window " << a.objectName.toStdString() << " never came up";
}

ModalActions& ModalActions::when(const QString& objectName, std::function<void(QWidget*)> action)
{
    actions_.push_back(Action{objectName, std::move(action)});
    return *this;
}

ModalActions& ModalActions::click(const QString& objectName, const QString& button)
{
    return when(objectName, [button](QWidget* w) {
        auto* b = w->findChild<QAbstractButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        b->click();
    });
}

void ModalActions::poll()
{
    if (actions_.empty()) {
        waiting_.invalidate();
        return;
    }
    if (!waiting_.isValid())
        waiting_.start();
    if (waiting_.elapsed() > kPatienceMs) {
        // A modal window that never comes (or never goes) would hang the test program.
        std::fprintf(stderr, "FATAL: the modal window %s did not come up within %d ms\n",
                     actions_.front().objectName.toStdString().c_str(), kPatienceMs);
        std::fflush(stderr);
        std::_Exit(1);
    }
    QWidget* top = QApplication::activeModalWidget();
    if (!top || top->objectName() != actions_.front().objectName || !top->isVisible())
        return;
    // The entry is moved out and popped before it runs, so it cannot run twice and its action may
    // itself queue more. Resetting the clock gives the next entry its full patience.
    Action a = std::move(actions_.front());
    actions_.pop_front();
    waiting_.invalidate();
    a.run(top);
}

} // namespace testing_support
