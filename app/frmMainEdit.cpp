// The main window's Edit menu: Copy and Paste act on the control that has the focus, a text
// box or a grid.
#include "app/frmMain.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>

namespace varnix {

namespace {

// Decides whether Copy takes the selected text or tries the grid route, and whether Paste applies
// at all. A new kind of text box must also be added to selectedTextOf, isLocked and replaceText.
bool isTextBox(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w);
}

QString selectedTextOf(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->selectedText();
    QString text;
    if (auto* edit = qobject_cast<QTextEdit*>(w))
        text = edit->textCursor().selectedText();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        text = plain->textCursor().selectedText();
    // QTextCursor::selectedText marks paragraph breaks with U+2029 rather than a newline, so they
    // become CR LF for the clipboard. A QLineEdit holds one line and has returned already.
    return text.replace(QChar::ParagraphSeparator, "\r\n");
}

bool isLocked(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->isReadOnly();
    if (auto* edit = qobject_cast<QTextEdit*>(w))
        return edit->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->isReadOnly();
    // A widget that is none of the three kinds counts as locked, so nothing is ever written to it.
    return true;
}

// Replaces the whole content of the box, not just the selection.
void replaceText(QWidget* w, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else if (auto* edit = qobject_cast<QTextEdit*>(w))
        edit->setPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
}

// The grid's selected block, from the smaller to the larger of the current and the
// selection-end row (and column), whichever way it was selected: each cell followed by
// ", ", each row followed by CR LF.
QString gridBlockText(QTableView* grid)
{
    QAbstractItemModel* model = grid->model();
    if (!model)
        return QString();
    QModelIndex current = grid->currentIndex();
    // -1 marks that there is no current cell, so the first selection range has to supply the
    // starting bounds.
    int top = current.isValid() ? current.row() : -1;
    int bottom = top;
    int left = current.isValid() ? current.column() : -1;
    int right = left;
    if (QItemSelectionModel* sel = grid->selectionModel()) {
        for (const QItemSelectionRange& range : sel->selection()) {
            // Without this seeding, std::min would keep -1 as the top row and left column.
            if (top < 0) {
                top = range.top(), bottom = range.bottom();
                left = range.left(), right = range.right();
            }
            // The bounds only grow, so separate ranges merge into one rectangle: current cell (4,
            // 2) with a range over rows 2 to 4 and columns 1 to 2 gives rows 2 to 4, columns 1 to
            // 2.
            top = std::min(top, range.top());
            bottom = std::max(bottom, range.bottom());
            left = std::min(left, range.left());
            right = std::max(right, range.right());
        }
    }
    QString text;
    if (top < 0)
        return text;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            text += model->index(r, c).data(Qt::DisplayRole).toString() + ", ";
        text += "\r\n";
    }
    return text;
}

} // namespace

QWidget* frmMain::activeControl() const
{
    QWidget* w = QApplication::focusWidget();
    // A menu that took the keyboard stands for the control that had it before.
    if (w && (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)))
        w = lastFocus_;
    // lastFocus_ is a QPointer, so a control destroyed in the meantime gives nullptr. The main
    // window itself does not count as a control.
    return w == this ? nullptr : w;
}

void frmMain::mnuEdit_Opening()
{
    QWidget* control = activeControl();
    QAction* paste = menuItem("mnuEditPaste");
    // Paste stays off unless a text box has the focus and the clipboard offers text. A read-only
    // box is turned away later, in mnuEditPaste_Click.
    paste->setEnabled(false);
    menuItem("mnuEditCopy")->setEnabled(control != nullptr);
    if (control && isTextBox(control)) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        paste->setEnabled(data && data->hasText());
    }
}

void frmMain::mnuEditCopy_Click()
{
    QClipboard* clipboard = QApplication::clipboard();
    // Cleared before the control is looked up, so a Copy that finds nothing to take leaves the
    // clipboard empty.
    clipboard->clear();
    QWidget* control = activeControl();
    if (!control)
        return;
    if (isTextBox(control)) {
        clipboard->setText(selectedTextOf(control));
        return;
    }
    if (auto* grid = qobject_cast<QTableView*>(control)) {
        QString text = gridBlockText(grid);
        if (!text.isEmpty())
            clipboard->setText(text);
    }
}

void frmMain::mnuEditPaste_Click()
{
    QWidget* control = activeControl();
    if (!control || !isTextBox(control) || isLocked(control))
        return;
    replaceText(control, QApplication::clipboard()->text());
}

} // namespace varnix
