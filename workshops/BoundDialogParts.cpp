/*
 * Builds the widgets of the bound dialogs and keeps a line edit and its BoundBox in step in both
 * directions.
 */
#include "workshops/BoundDialogParts.h"

#include "platform/WindowPlacement.h"
#include "workshops/BoundChange.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace varnix {

QLineEdit* BoundEdit(QWidget* dialog, const char* name, BoundBox& box)
{
    auto* edit = new QLineEdit(QString::fromStdString(box.Text), dialog);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    // The connection keeps a reference, so the box must live as long as the edit.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [&box](const QString& text) { box.Text = text.toStdString(); });
    return edit;
}

void ShowBoundBox(QLineEdit* edit, const BoundBox& box)
{
    const QString text = QString::fromStdString(box.Text);
    // Skipping an equal text keeps the cursor where the user left it.
    if (edit->text() != text)
        edit->setText(text);
}

QPushButton* DialogButton(QWidget* dialog, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void ShowBoundDialog(QDialog& dialog)
{
    // Window modality blocks only the parent's windows; without a parent the whole application is
    // blocked.
    if (dialog.parentWidget())
        dialog.setWindowModality(Qt::WindowModal);
    else
        dialog.setModal(true);
    platform::ExecDialog(dialog);
}

} // namespace varnix
