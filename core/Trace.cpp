/*
 * Writes trace lines to one file at a time and reports file errors in message boxes. OpenTraceFile
 * settles the name and the choice between overwriting and appending, then the writers send their
 * lines through writeLine, which does nothing without an open handle. TraceFileName and the handle
 * are separate states: between SuspendTraceForViewing and ResumeTraceAfterViewing the name is kept
 * while the handle is closed. Failures that end tracing go through forgetTraceFile, which clears
 * both.
 */
#include "core/Trace.h"

#include "core/MainWindowHooks.h"
#include "platform/DoEvents.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace varnix {

std::string TraceFileName;
std::int32_t TraceFileNum = 0;
std::int32_t TraceEnabled = 0;

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

std::FILE* traceFile = nullptr;
// The resolved form of TraceFileName, used to recognise the same file under another spelling and
// to reopen it after viewing.
std::string tracePath;
// How many TraceBlock objects are alive; while it is above 0, lines are not flushed one by one.
int blockDepth = 0;

constexpr std::int32_t kTraceFileNumber = 1;

void warn(const std::string& text)
{
    platform::MsgBox(text, Buttons::OK, Icon::Exclamation, "Varnix");
}

std::string absolutePath(const std::string& name)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(name, ec);
    if (ec)
        return name;
    // Makes spellings comparable: "/tmp/a/../t.txt" becomes "/tmp/t.txt". This works on the text
    // alone, so symbolic links are not followed.
    return p.lexically_normal().string();
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    // With the error code passed in, a failed check gives false instead of an exception.
    return std::filesystem::exists(path, ec);
}

// Closes the open file (if any) without touching the name or the menus.
void closeHandle()
{
    if (traceFile)
        std::fclose(traceFile);
    traceFile = nullptr;
}

// No trace file at all: the state the rest of the program expects when none is open.
void forgetTraceFile()
{
    closeHandle();
    TraceFileName.clear();
    tracePath.clear();
    TraceFileNum = 0;
    TraceEnabled = 0;
}

// Opens `path` for output or appending; on failure raises the file error.
void openHandle(const std::string& path, bool append)
{
    std::FILE* f = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!f)
        throw FileErrorFromErrno(errno, "OpenTraceFile");
    traceFile = f;
}

// The write failed (disk full, device gone): say so once and stop tracing, so the writers
// do not fail again at every line.
void writeFailed(int err)
{
    // Forgetting the file comes before the message box, so a line traced while the box is up finds
    // no handle. The error code was passed by value, so closing the file cannot change it.
    forgetTraceFile();
    FileErrors(FileErrorFromErrno(err, "TraceLine"));
    main_window::EnableOpenTraceMenu();
}

void flushIfBlockEnds()
{
    if (blockDepth > 0 || !traceFile)
        return;
    if (std::fflush(traceFile) != 0)
        writeFailed(errno);
}

void writeLine(const std::string& text)
{
    // Only the open handle counts here; TraceEnabled is tested by TracingIsOn, not by the writers.
    if (!traceFile)
        return;
    std::string line = text;
    line += platform::kCrLf;
    if (std::fwrite(line.data(), 1, line.size(), traceFile) != line.size()) {
        writeFailed(errno);
        return;
    }
    flushIfBlockEnds();
}

void showSwitchMessage(const std::string& newName)
{
    // Has to run before forgetTraceFile, which clears the TraceFileName shown here.
    warn("Closed trace file: " + TraceFileName + " and opened: " + newName + " as new trace file.");
}

// Opens the file under the trace file's number and records it; retries the open while
// FileErrors says so. Returns the file number or 0.
std::int32_t openAsTraceFile(const std::string& name, const std::string& path, bool append)
{
    // Another round follows only when FileErrors returns 0, the answer to Retry. That button is
    // offered for kErrDeviceUnavailable alone, so the other errors end the loop after one message.
    // The name, path and number are recorded only once the open has succeeded.
    for (;;) {
        try {
            openHandle(path, append);
            TraceFileNum = kTraceFileNumber;
            TraceFileName = name;
            tracePath = path;
            return TraceFileNum;
        } catch (const platform::Error& e) {
            if (FileErrors(e) != 0)
                return 0;
        }
    }
}

// The old file is closed already when the new one fails to open: then no trace file is
// open, and the menu says so.
std::int32_t openedOrNone(std::int32_t num, bool wasOpen)
{
    if (num == 0 && wasOpen)
        main_window::EnableOpenTraceMenu();
    return num;
}

} // namespace

const std::string& TraceFilePath()
{
    return tracePath;
}

platform::Error FileErrorFromErrno(int err, const std::string& source)
{
    // Many system codes share one number: ENOSPC, EDQUOT and EFBIG all become kErrDiskFull.
    std::int32_t number = kErrBadFileMode;
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        number = kErrPathNotFound;
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        number = kErrDiskFull;
        break;
    case ENAMETOOLONG:
    case EINVAL:
        number = kErrBadFileName;
        break;
    case EIO:
    case ENXIO:
    case ENODEV:
        number = kErrDeviceUnavailable;
        break;
    case ETXTBSY:
    case EBUSY:
        number = kErrFileAlreadyOpen;
        break;
    default: // EACCES, EPERM, EISDIR, EROFS and the rest: the file cannot be opened so
        number = kErrBadFileMode;
        break;
    }
    // The system's own wording travels in the error, though FileErrors chooses its text by the
    // number alone.
    return platform::Error(number, source, std::generic_category().message(err));
}

// The result tells the caller how to go on: 0 try again, 1 ignore, 2 give up. A number without a
// text here gives 3 and shows no message. OpenTraceFile treats every result but 0 as the end of
// the attempt.
std::int16_t FileErrors(const platform::Error& error)
{
    std::string text;
    Buttons buttons = Buttons::OK;
    switch (error.number()) {
    case kErrBadFileName:
    case kErrBadFileNameOrNumber:
        text = "That filename is illegal.";
        break;
    case kErrBadFileMode:
        text = "Can't open your file for that type of access.";
        break;
    case kErrFileAlreadyOpen:
        text = "That file is already open.";
        break;
    case kErrDiskFull:
        text = "The disk is full.";
        break;
    case kErrInputPastEnd:
        text = std::string("This file has a nonstandard end-of-file marker,") +
               "or an attempt was made to read beyond " + "the end-of-file marker.";
        break;
    case kErrDeviceUnavailable:
        text = "That device appears to be unavailable.";
        buttons = Buttons::RetryCancel;
        break;
    case kErrDiskNotReady:
        text = "The disk is not ready.";
        break;
    case kErrPathNotFound:
        text = "That path doesn't exist.";
        break;
    default:
        return 3;
    }
    switch (platform::MsgBox(text, buttons, Icon::Exclamation, "File Error")) {
    case Answer::Retry:
        return 0;
    case Answer::Ignore:
        return 1;
    case Answer::OK:
    case Answer::Cancel:
    case Answer::Abort:
        return 2;
    default:
        return 3;
    }
}

bool IsIllegalTraceName(const std::string& name)
{
    // A space is illegal too, so "my trace.txt" is refused. Slashes pass, which lets a name carry
    // a folder, and so does an empty name, which OpenTraceFile tests for itself.
    return name.find_first_of(" ;<=>?[]*") != std::string::npos;
}

std::int32_t OpenTraceFile(std::string& name)
{
    if (IsIllegalTraceName(name)) {
        FileErrors(platform::Error(kErrBadFileName, "OpenTraceFile", "Bad file name"));
        return 0;
    }
    // An empty name names no file: nothing is opened and nothing is said.
    if (name.empty())
        return 0;

    const std::string path = absolutePath(name);
    // Judged by the name and not the handle, so a file suspended for viewing still counts as open.
    const bool wasOpen = !TraceFileName.empty();
    if (fileExists(path)) {
        // Must come before the overwrite question, or the user could empty the very file being
        // traced.
        if (wasOpen && path == tracePath) {
            warn(name + " is already open for tracing.");
            return TraceFileNum;
        }
        Answer a = platform::MsgBox(
            name + " already exists. Do you want to overwrite it?" +
                " YES to overwrite, NO to append new trace text, CANCEL to exit.",
            Buttons::YesNoCancel, Icon::Question, "Varnix");
        if (a == Answer::Cancel)
            return 0;
        if (a == Answer::No) {
            if (wasOpen) {
                showSwitchMessage(name);
                // openHandle replaces the stored handle without closing it, so the old file must
                // be closed first.
                forgetTraceFile();
            }
            return openedOrNone(openAsTraceFile(name, path, true), wasOpen);
        }
        platform::DoEventsNow();
    }
    if (wasOpen) {
        showSwitchMessage(name);
        forgetTraceFile();
    }
    // Reached for a new file and after YES; the "wb" mode empties a file that exists.
    return openedOrNone(openAsTraceFile(name, path, false), wasOpen);
}

void CloseTraceFile()
{
    forgetTraceFile();
    main_window::EnableOpenTraceMenu();
}

void InitTrace()
{
    TraceEnabled = 0;
}

bool TracingIsOn()
{
    if (!TraceFileName.empty()) {
        if (TraceEnabled != 0)
            return true;
        warn("Tracing is currently disabled (by user, or the trace file may be open for viewing).");
        return false;
    }
    warn("Cannot trace: No trace file open.  Create a trace file then click the trace button again");
    // The answer stays false even if the user opens a file in this dialog, as the message asks for
    // another click on the trace button.
    main_window::OpenTraceDialog();
    return false;
}

void SuspendTraceForViewing()
{
    // Name and path are left alone, because ResumeTraceAfterViewing needs them to find the file
    // again.
    TraceEnabled = 0;
    closeHandle();
}

bool ResumeTraceAfterViewing()
{
    if (TraceFileName.empty())
        return false;
    // Opened for appending, so the lines written before the viewing are kept.
    std::FILE* f = std::fopen(tracePath.c_str(), "ab");
    if (!f) {
        // Copied because forgetTraceFile clears tracePath before the message is put together.
        const std::string path = tracePath;
        const int err = errno;
        forgetTraceFile();
        platform::MsgBox("The trace file " + path + " could not be opened again (" +
                             std::generic_category().message(err) +
                             "), so no trace file is open now.",
                         Buttons::OK, Icon::Exclamation, "File Error");
        main_window::EnableOpenTraceMenu();
        return false;
    }
    // Relies on SuspendTraceForViewing having closed the earlier handle.
    traceFile = f;
    TraceEnabled = 1;
    main_window::DisableOpenTraceMenu();
    return true;
}

void TraceLine(const std::string& text)
{
    writeLine(text);
}

std::string TraceTimeAndDate()
{
    // Uses the system's short formats, so the text differs between machines and should not be
    // parsed.
    const QLocale locale = QLocale::system();
    return (locale.toString(QTime::currentTime(), QLocale::ShortFormat) + " "
            + locale.toString(QDate::currentDate(), QLocale::ShortFormat))
        .toStdString();
}

void TraceSeparator()
{
    writeLine(std::string(69, '='));
}

void TraceColumns(std::string& a, std::string& b, std::string& c)
{
    // The arguments are overwritten, so the caller gets the formatted columns back.
    a = platform::FormatText(a, "@@@@@@@@@");
    b = platform::FormatText(b, "@@@@@@@@@@@@@@@@@@@@@@@@@@@@");
    c = platform::FormatText(c, "@@@@@@@@@@@@@@@@@@@@@@@@@@@@");
    writeLine(a + b + c);
}

TraceBlock::TraceBlock()
{
    ++blockDepth;
}

TraceBlock::~TraceBlock()
{
    // With two nested blocks the depth goes 2, 1, 0 and only the last step flushes. A failed flush
    // shows its message from within this destructor.
    --blockDepth;
    flushIfBlockEnds();
}

} // namespace varnix
