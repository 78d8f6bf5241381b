// Writing a point file (the format is described in PointFile.h).
#include "points/PointFile.h"

#include "core/ModelStore.h"
#include "platform/NumberFormat.h"

#include <QSaveFile>
#include <QString>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

namespace varnix {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

void showWarning(const std::string& text)
{
    platform::MsgBox(text, Buttons::OK, Icon::Exclamation, "Varnix");
}

// A name that would not come back as one word: it holds a blank, a tab or a line break, or
// begins a comment.
bool unreadableName(const std::string& name)
{
    return name.find_first_of(" \t\r\n") != std::string::npos || (!name.empty() && name.front() == '#');
}

// The message that refuses the write, or nothing when every variable can be written.
std::optional<std::string> refusal(std::span<const double> values)
{
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        const std::string& name = Vars[j].Name;
        if (unreadableName(name))
            return "The point cannot be written: the name of variable \"" + name
                   + "\" holds a blank, a tab or a line break, or begins with \"#\", so the file would not read back.";
        if (!std::isfinite(values[j]))
            return "The point cannot be written: the value of variable \"" + name + "\" is not a finite number.";
    }
    return std::nullopt;
}

// A name or description on one line: line breaks become blanks.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

std::string pointFileText(std::span<const double> values, const std::string& name, const std::string& description)
{
    std::string text = "#NAME " + oneLine(name) + "\r\n" + "#DESCRIPTION " + oneLine(description) + "\r\n";
    text.reserve(text.size() + Vars.size() * 32);
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        text += Vars[j].Name;
        text += ",\t";
        text += PointValueText(values[j]);
        text += "\r\n";
    }
    return text;
}

// Replaces the file at `path` with `text` only once all of it is written.
bool replaceFile(const std::string& path, const std::string& text)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Unbuffered, and the bytes counted: a short write (a full disk, a file size limit) leaves no
    // error behind, and a buffered flush at commit would let it pass.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit(); // the old file is replaced only now
}

bool exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace

std::string PointValueText(double x)
{
    std::string text = platform::Text(x);
    if (platform::ReadsBackAs(text, x))
        return text;
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr; // the shortest exact form
    text.assign(buf, end);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return text;
}

void WritePointFile(platform::FileRequest& dialog, std::span<const double> values, const std::string& name,
                    const std::string& description)
{
    if (values.size() < Vars.size()) {
        showWarning("Error while writing point.  Writing aborted.");
        return;
    }
    if (const auto message = refusal(values)) {
        showWarning(*message);
        return;
    }
    dialog.title = "Save As...";
    dialog.defaultExt = "txt";
    const std::optional<std::string> path = platform::prompts().saveFile(dialog);
    if (!path)
        return;
    dialog.fileName = *path;
    if (exists(*path)
        && platform::MsgBox("File already exists.  Overwrite?", Buttons::YesNo, Icon::Exclamation, "Overwrite?")
               == Answer::No)
        return;
    if (!replaceFile(*path, pointFileText(values, name, description)))
        showWarning("Error while writing point.  Writing aborted.");
}

} // namespace varnix
