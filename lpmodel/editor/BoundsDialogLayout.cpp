/*
 * Builds the widgets and nested layouts that two dialogs have in common, and hands back pointers
 * to the parts a caller has to fill or connect. Every widget gets a parent inside the dialog, so
 * Qt deletes it with the dialog and the returned pointers own nothing. Cancel is connected here,
 * while OK is only created, and its click is left to the caller. The option buttons are not among
 * the returned parts, but each carries the object name given for it.
 */
#include "lpmodel/editor/BoundsDialogLayout.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillet {

BoundsDialogParts LayOutBoundsDialog(QDialog* dialog, const char* typeFrame, const char* typeTitle,
                                     const char* valuesFrame,
                                     std::initializer_list<std::pair<const char*, const char*>> options)
{
    auto* type = new QGroupBox(typeTitle, dialog);
    type->setObjectName(typeFrame);
    auto* typeLayout = new QVBoxLayout(type);
    // The group makes the options exclusive. None is checked here, so the initial choice is up to
    // the caller.
    auto* group = new QButtonGroup(dialog);
    for (const auto& [name, caption] : options) {
        auto* option = new QRadioButton(caption, type);
        option->setObjectName(name);
        group->addButton(option);
        typeLayout->addWidget(option);
    }
    // Takes up the spare height below the options, which keeps them together at the top of the
    // frame.
    typeLayout->addStretch();

    BoundsDialogParts parts;
    parts.values = new QGroupBox("Bounds", dialog);
    parts.values->setObjectName(valuesFrame);
    parts.upperLabel = new QLabel("Upper:", parts.values);
    parts.upperLabel->setObjectName("lblUpper");
    parts.upper = new QLineEdit(parts.values);
    parts.upper->setObjectName("txtUprBnd");
    parts.lowerLabel = new QLabel("Lower:", parts.values);
    parts.lowerLabel->setObjectName("lblLower");
    parts.lower = new QLineEdit(parts.values);
    parts.lower->setObjectName("txtLwrBnd");
    auto* valuesLayout = new QGridLayout(parts.values);
    valuesLayout->addWidget(parts.upperLabel, 0, 0);
    valuesLayout->addWidget(parts.upper, 0, 1);
    valuesLayout->addWidget(parts.lowerLabel, 1, 0);
    valuesLayout->addWidget(parts.lower, 1, 1);
    // Row 2 holds no widget; giving it all the stretch keeps the two boxes at the top when the
    // frame grows.
    valuesLayout->setRowStretch(2, 1);

    parts.ok = new QPushButton("OK", dialog);
    parts.ok->setObjectName("cmdOK");
    parts.ok->setDefault(true);
    parts.cancel = new QPushButton("Cancel", dialog);
    parts.cancel->setObjectName("cmdCancel");

    // Created without a parent: addLayout below passes this layout and the button row to the
    // dialog's main layout, which then owns them.
    auto* frames = new QHBoxLayout;
    frames->addWidget(type);
    frames->addWidget(parts.values);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(parts.ok);
    buttons->addWidget(parts.cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    QObject::connect(parts.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return parts;
}

} // namespace quillet
