/*
 * Turns application-wide focus changes into paired callbacks for one dialog: the check of the box
 * being left, then the notice for the box being entered. The focusChanged handler only queues a
 * move, and focusMoved acts on it later, using current_ and textAtFocus_ as the record of the box
 * and its text. While check runs, checking_ is set and moves are dropped. The constructor's
 * `dialog` owns this object as its QObject parent.
 */
#include "core/EntryFocus.h"

#include "core/Windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace varnix {

EntryFocus::EntryFocus(QWidget* dialog, std::vector<QLineEdit*> boxes, std::function<void(int)> gotFocus,
                       std::function<bool(int)> lostFocus)
    : QObject(dialog), dialog_(dialog), boxes_(std::move(boxes)), gotFocus_(std::move(gotFocus)),
      lostFocus_(std::move(lostFocus))
{
    for (QLineEdit* box : boxes_)
        box->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The window itself taking the focus (when it is shown) is no move to another control.
        if (checking_ || !now || now == dialog_ || !dialog_->isAncestorOf(now))
            return;
        // The control may be deleted before the queued call runs; the pointer is then null and the
        // move is dropped.
        QPointer<QWidget> target(now);
        QTimer::singleShot(0, this, [this, target] {
            if (target)
                focusMoved(target);
        });
    });
}

void EntryFocus::skipCheckFor(QWidget* control)
{
    skipping_.emplace_back(control);
}

void EntryFocus::keyboardFocusOnly(QWidget* control)
{
    control->setFocusPolicy(Qt::TabFocus);
}

int EntryFocus::indexOf(const QWidget* w) const
{
    const auto it = std::find(boxes_.begin(), boxes_.end(), w);
    return it == boxes_.end() ? -1 : static_cast<int>(it - boxes_.begin());
}

void EntryFocus::focusMoved(QWidget* now)
{
    if (checking_ || !dialog_->isAncestorOf(now))
        return;
    const int index = indexOf(now);
    // Coming back to the same box keeps textAtFocus_, so an edit begun earlier still counts as
    // changed.
    if (index == current_ && current_ >= 0)
        return;
    const bool skipped = std::find(skipping_.begin(), skipping_.end(), now) != skipping_.end();
    // When a skipped control is no box, current_ stays set, so moving on from there to another box
    // still runs the check.
    if (current_ >= 0 && !skipped)
        check();
    if (index >= 0) {
        current_ = index;
        textAtFocus_ = boxes_[static_cast<std::size_t>(index)]->text();
        gotFocus_(index);
    }
}

bool EntryFocus::check()
{
    const int index = current_;
    // Cleared first, so that a later move from a button to another control does not check this box
    // again.
    current_ = -1;
    checking_ = true;
    const bool accepted = lostFocus_(index);
    checking_ = false;
    return accepted;
}

bool EntryFocus::checkPending()
{
    if (current_ < 0 || checking_)
        return true;
    // The text is compared only here; focusMoved runs the check even for an unchanged box.
    if (boxes_[static_cast<std::size_t>(current_)]->text() == textAtFocus_)
        return true;
    const int index = current_;
    const bool accepted = check();
    // The box keeps the focus: a later edit of it is checked again.
    current_ = index;
    textAtFocus_ = boxes_[static_cast<std::size_t>(index)]->text();
    return accepted;
}

void EntryFocus::boxesRewritten()
{
    if (current_ < 0)
        return;
    textAtFocus_ = boxes_[static_cast<std::size_t>(current_)]->text();
    gotFocus_(current_);
}

bool EntryFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && indexOf(static_cast<QWidget*>(watched)) >= 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            std::int16_t keyCode = 13;
            EnterAsTab(keyCode);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnix
