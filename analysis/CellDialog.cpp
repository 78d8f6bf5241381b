/*
 * Builds the controls of a cell-limit dialog and moves texts between its boxes and the caller's
 * array, where position i in the array belongs to box i. The focus handlers read the boxes, let
 * the caller's rule work on the texts, and show the result. watchFocus has to be called before
 * readForOk or showReset, because both use the focus object it creates.
 */
#include "analysis/CellDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnix {

QPushButton* SettingsButton(QWidget* window, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, window);
    b->setObjectName(name);
    EntryFocus::keyboardFocusOnly(b);
    return b;
}

// The window is the Qt parent of every control and deletes them, so the pointers kept here are
// valid only as long as it lives.
CellDialog::CellDialog(QWidget* window, const std::vector<QString>& labels, const char* okCaption)
    : window(window), cmdOK(SettingsButton(window, "cmdOK", okCaption)),
      cmdReset(SettingsButton(window, "cmdReset", "Reset")), cmdCancel(SettingsButton(window, "cmdCancel", "Cancel")),
      cmdHelp(SettingsButton(window, "cmdHelp", "Help"))
{
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* box = new QLineEdit(window);
        box->setObjectName(QString("CellLim%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        auto* label = new QLabel(labels[i], window);
        label->setBuddy(box);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(box, static_cast<int>(i), 1);
        CellLim.push_back(box);
    }
    grid->setColumnStretch(1, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdOK, 0, 0);
    buttons->addWidget(cmdReset, 0, 1);
    buttons->addWidget(cmdCancel, 1, 0);
    buttons->addWidget(cmdHelp, 1, 1);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(grid);
    // Takes up the spare height, which keeps the buttons at the bottom.
    layout->addStretch();
    layout->addLayout(buttons);
    // Tab goes down the boxes, then along the buttons.
    QWidget* before = nullptr;
    for (QWidget* w : CellLim) {
        if (before)
            QWidget::setTabOrder(before, w);
        before = w;
    }
    // Starts from the last box, which joins the two parts of the tab chain.
    for (QWidget* w : {static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdReset),
                       static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(cmdHelp)}) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

void CellDialog::showTexts(std::span<const std::string> texts) const
{
    for (std::size_t i = 0; i < CellLim.size() && i < texts.size(); ++i) {
        const QString text = QString::fromStdString(texts[i]);
        // setText would move the cursor and drop the selection and undo history, so a box that
        // already shows the text is left alone.
        if (CellLim[i]->text() != text)
            CellLim[i]->setText(text);
    }
}

void CellDialog::readTexts(std::span<std::string> texts) const
{
    for (std::size_t i = 0; i < CellLim.size() && i < texts.size(); ++i)
        texts[i] = CellLim[i]->text().toStdString();
}

bool CellDialog::readForOk(std::span<std::string> texts) const
{
    // Must come before the reading: the check can rewrite the boxes through the lostFocus handler.
    if (!focus->checkPending())
        return false;
    readTexts(texts);
    return true;
}

void CellDialog::showReset(std::span<const std::string> texts) const
{
    showTexts(texts);
    focus->boxesRewritten();
}

void CellDialog::watchFocus(std::span<std::string> texts, std::function<void()> gotFocus,
                            std::function<bool(int)> lostFocus)
{
    // The handlers keep this object's address and a view of the texts, so both must stay in place
    // for as long as the handlers can run.
    focus = new EntryFocus(
        window, CellLim,
        [this, texts, gotFocus = std::move(gotFocus)](int) {
            readTexts(texts);
            gotFocus();
        },
        [this, texts, lostFocus = std::move(lostFocus)](int index) {
            readTexts(texts);
            const bool accepted = lostFocus(index);
            // Done for a refused entry too, so that box and texts agree again whatever the rule
            // changed.
            showTexts(texts);
            return accepted;
        });
    // Otherwise an entry that fails its check could keep the user from resetting or cancelling.
    focus->skipCheckFor(cmdReset);
    focus->skipCheckFor(cmdCancel);
}

} // namespace varnix
