#pragma once
// What the two cell-limit dialogs (frmShape, frmHistSetup) share: a column of labelled boxes
// CellLim(0..), the buttons OK, Reset, Cancel and Help below them, the focus rules of their
// boxes (Reset and Cancel take the focus without a check), and the copying of the box texts to
// and from the rules (analysis/SettingsEntry.h).
#include "core/EntryFocus.h"

#include <QString>

#include <functional>
#include <span>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;

namespace varnix {

// A button of a settings dialog: it takes the focus by the keyboard only (EntryFocus).
QPushButton* SettingsButton(QWidget* window, const char* name, const char* caption);

struct CellDialog {
    // Builds the controls into `window`; `labels` gives one box per label.
    CellDialog(QWidget* window, const std::vector<QString>& labels, const char* okCaption);

    // The boxes from the texts, and back.
    void showTexts(std::span<const std::string> texts) const;
    void readTexts(std::span<std::string> texts) const;
    // OK: the check of an edit still waiting for it, then the boxes into `texts`; false when
    // the check refused the entry (OK then stores nothing).
    bool readForOk(std::span<std::string> texts) const;
    // Reset: shows the rewritten texts; the box with the focus starts afresh.
    void showReset(std::span<const std::string> texts) const;
    // Wires the boxes' focus rules: gotFocus saves the texts, lostFocus(index) checks box index
    // (false when it refused the entry). Both see the boxes as the user left them and show what
    // the rules made of them.
    void watchFocus(std::span<std::string> texts, std::function<void()> gotFocus,
                    std::function<bool(int)> lostFocus);

    QWidget* window;
    std::vector<QLineEdit*> CellLim;
    QPushButton* cmdOK;
    QPushButton* cmdReset;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    EntryFocus* focus = nullptr;
};

} // namespace varnix
