/*
 * Turns prompt requests into modal Qt dialogs and their outcome back into an Answer, a text, a
 * path or nothing. A message box takes its buttons from a table that also translates the clicked
 * button back. Both file dialogs share the start path, the converted filter list and the
 * preselected entry, which is cut from that same converted list. No state is kept between calls.
 */
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <vector>

namespace platform {

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton button;
    Answer answer;
};

// The order of the entries is the one defaultButton counts in: for YesNoCancel a defaultButton of
// 2 means No. Where the buttons stand on the screen is decided by Qt's style for the platform.
std::vector<ButtonSpec> buttonsOf(Buttons b)
{
    switch (b) {
    case Buttons::OK: return {{QMessageBox::Ok, Answer::OK}};
    case Buttons::OKCancel: return {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::RetryCancel: return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    }
    // Reached only with a value outside the enumeration; the box then still has a button to close
    // it with.
    return {{QMessageBox::Ok, Answer::OK}};
}

QMessageBox::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The answer of a box closed with Escape or the close button: Cancel where there is one,
// else the answer of a one-button box, else No.
Answer escapeAnswer(const std::vector<ButtonSpec>& specs)
{
    for (const ButtonSpec& s : specs)
        if (s.answer == Answer::Cancel)
            return Answer::Cancel;
    return specs.size() == 1 ? specs.front().answer : Answer::No;
}

// Qt's file dialogs read a path ending in a file name as the folder plus the preselected name, so
// both travel in one string. The empty cases are split off because joining an empty folder with
// "a.mps" would give "/a.mps", a file in the root folder.
QString startDir(const FileRequest& r)
{
    if (r.fileName.empty())
        return QString::fromStdString(r.initialDir);
    if (r.initialDir.empty())
        return QString::fromStdString(r.fileName);
    return QString::fromStdString(r.initialDir + "/" + r.fileName);
}

// Qt recognises a preselected filter by its full text, so the entry must come from qtFilter's
// output, not from the request. filterIndex counts from 1: with two entries 2 gives filters[1],
// while 0 or 3 gives an empty string and nothing is preselected.
QString selectedFilter(const FileRequest& r)
{
    QStringList filters = qtFilter(r.filter).split(";;");
    int i = r.filterIndex - 1;
    return i >= 0 && i < filters.size() ? filters[i] : QString();
}

// The window a dialog belongs to: the active one, unless it is minimised or hidden (the main
// window during a long operation), for a dialog of a minimised window would not be seen; the
// dialog then stands alone, in front.
QWidget* dialogParent()
{
    QWidget* w = QApplication::activeWindow();
    return w && w->isVisible() && !w->isMinimized() ? w : nullptr;
}

} // namespace

QString qtFilter(const std::string& filter)
{
    // File names here are case-sensitive: "*.MPS" also offers "*.mps", and the other way.
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    // Parts are taken in pairs; a last description without a pattern list is dropped, and an empty
    // filter gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        int paren = desc.indexOf('(');
        if (paren >= 0)
            desc = desc.left(paren);
        QStringList patterns;
        for (QString p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            // As a wildcard "*.*" demands a dot in the name; "*" also shows files without an
            // extension.
            if (p == "*.*")
                p = "*";
            // Duplicates are skipped, so "MPS Files (*.mps)|*.mps" becomes "MPS Files (*.mps
            // *.MPS)", while "*.Mps" keeps all three spellings.
            for (const QString& variant : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        out << desc.trimmed() + " (" + patterns.join(' ') + ")";
    }
    return out.join(";;");
}

Answer QtPrompts::message(const MessageRequest& r)
{
    QMessageBox box(dialogParent());
    // By default Qt guesses the format, and a message that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(r.text));
    box.setWindowTitle(QString::fromStdString(r.title));
    box.setIcon(iconOf(r.icon));
    std::vector<ButtonSpec> specs = buttonsOf(r.buttons);
    for (size_t i = 0; i < specs.size(); ++i) {
        QPushButton* b = box.addButton(specs[i].button);
        // The index runs from 0 and defaultButton from 1; a number that fits no button leaves the
        // default to Qt.
        if (static_cast<int>(i) + 1 == r.defaultButton)
            box.setDefaultButton(b);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const ButtonSpec& s : specs)
        if (clicked && box.standardButton(clicked) == s.button)
            return s.answer;
    return escapeAnswer(specs);
}

std::optional<std::string> QtPrompts::input(const InputRequest& r)
{
    bool ok = false;
    QString text = QInputDialog::getText(dialogParent(), QString::fromStdString(r.title),
                                         QString::fromStdString(r.prompt), QLineEdit::Normal,
                                         QString::fromStdString(r.defaultText), &ok);
    // The flag, not the text, tells a cancel: an empty text confirmed with OK is returned as an
    // empty string.
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> QtPrompts::openFile(const FileRequest& r)
{
    QString filter = selectedFilter(r);
    QString path = QFileDialog::getOpenFileName(dialogParent(), QString::fromStdString(r.title),
                                                startDir(r), qtFilter(r.filter), &filter);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtPrompts::saveFile(const FileRequest& r)
{
    QFileDialog dialog(dialogParent(), QString::fromStdString(r.title), startDir(r), qtFilter(r.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Whoever asks for a name asks about replacing a file itself, where it must.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt appends this to a name typed without an extension: with "mps", "model" comes back as
    // "model.mps".
    dialog.setDefaultSuffix(QString::fromStdString(r.defaultExt));
    QString filter = selectedFilter(r);
    if (!filter.isEmpty())
        dialog.selectNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void QtPrompts::beep()
{
    QApplication::beep();
}

} // namespace platform
