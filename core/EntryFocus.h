#pragma once
// When a settings dialog checks its entry boxes. A box's check (its LostFocus rules) runs when
// the focus moves from the box to another control of the same dialog; never when another
// window or a menu takes the focus (the edit then waits, unchecked, until the focus comes back
// and moves on inside the dialog, or until OK); never towards a control that skips it (the
// cell dialogs' Reset and Cancel); and once per edit: the focus changes that the check's own
// message boxes cause start no second check. A box getting the focus (its GotFocus) comes after
// the check of the box before it, so it sees the boxes as that check left them.
//
// The checks run on the next turn of the event loop after the focus change, so no message box
// opens inside a mouse press. OK calls checkPending() first: an edit not checked yet is checked
// then, and OK stores nothing when it is refused. Enter in a box moves to the next control
// (EnterAsTab). The dialog's buttons take the focus by the keyboard only, so clicking one
// leaves the focus (and any edit waiting for its check) where it is.
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace varnix {

class EntryFocus : public QObject {
public:
    // gotFocus(index): box `index` got the focus. lostFocus(index): the box's check; false when
    // it refused the entry (and put back what was there before).
    EntryFocus(QWidget* dialog, std::vector<QLineEdit*> boxes, std::function<void(int)> gotFocus,
               std::function<bool(int)> lostFocus);

    // The focus may move to `control` without the check of the box it comes from.
    void skipCheckFor(QWidget* control);
    // Buttons and other controls of the dialog take the focus by the keyboard only.
    static void keyboardFocusOnly(QWidget* control);

    // Runs the check of the box whose edit is waiting for it; false when it refused the entry.
    // A box that got the focus but whose text has not changed since needs no check.
    bool checkPending();
    // The boxes were all rewritten (Reset): the box with the focus starts afresh, as if it had
    // just got the focus, so no edit waits for its check.
    void boxesRewritten();

    // The box that has (or last had) the focus in this dialog, -1 for none.
    int current() const { return current_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusMoved(QWidget* now);
    bool check();
    int indexOf(const QWidget* w) const;

    QWidget* dialog_;
    std::vector<QLineEdit*> boxes_;
    std::vector<QPointer<QWidget>> skipping_;
    std::function<void(int)> gotFocus_;
    std::function<bool(int)> lostFocus_;
    int current_ = -1;
    QString textAtFocus_;
    bool checking_ = false;
};

} // namespace varnix
