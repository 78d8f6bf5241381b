#pragma once
// The trace file: the one plain-text log that the user names and opens. Every write is one
// whole line ending in CR LF; lines reach the disk at the end of each block (a single writer
// call, or a TraceBlock scope), so nothing traced is lost if the program ends abnormally.
// No widgets here: the trace state switches the main window's trace items and opens the trace
// dialog through the main window's hooks (MainWindowHooks.h).
#include "platform/Error.h"

#include <cstdint>
#include <string>

namespace varnix {

// The name of the open trace file as the user typed it; empty when none is open.
extern std::string TraceFileName;
// The number under which the trace file is open (0 when none is).
extern std::int32_t TraceFileNum;
// 1 while tracing is enabled, 0 while it is disabled.
extern std::int32_t TraceEnabled;

// The absolute path of the open trace file (empty when none is). The name is resolved once,
// when the file is opened, so a later change of the current folder never moves the trace.
const std::string& TraceFilePath();

// Run-time error numbers of the file layer, as FileErrors knows them.
inline constexpr std::int32_t kErrBadFileName = 52;
inline constexpr std::int32_t kErrBadFileMode = 54;
inline constexpr std::int32_t kErrFileAlreadyOpen = 55;
inline constexpr std::int32_t kErrDiskFull = 61;
inline constexpr std::int32_t kErrInputPastEnd = 62;
inline constexpr std::int32_t kErrBadFileNameOrNumber = 64;
inline constexpr std::int32_t kErrDeviceUnavailable = 68;
inline constexpr std::int32_t kErrDiskNotReady = 71;
inline constexpr std::int32_t kErrPathNotFound = 76;

// The file error for a failed open or write, from the system's error number.
platform::Error FileErrorFromErrno(int err, const std::string& source);

// Shows the message for a file error ("File Error", exclamation) and turns the button
// pressed into 0 retry, 1 ignore, 2 give up, 3 not recognised.
std::int16_t FileErrors(const platform::Error& error);

// True when the name holds a blank or one of ; < = > ? [ ] *.
bool IsIllegalTraceName(const std::string& name);

// Opens the named file as the trace file (asking whether to overwrite or append when it
// exists). Returns the trace file's number, or 0 when no file was opened.
std::int32_t OpenTraceFile(std::string& name);
// Closes the trace file; tracing is disabled and the trace menu returns to its
// no-trace-file state.
void CloseTraceFile();
// Tracing off; start-up.
void InitTrace();

// The test every Trace button makes before it writes: true when a trace file is open and
// tracing is enabled; otherwise says why not (and, with no file open, opens the dialog).
bool TracingIsOn();

// The trace viewer closes the file while it shows it, then opens it again for appending.
void SuspendTraceForViewing();
// Reopens the file for appending and enables tracing. When that fails, says so and leaves
// no trace file open. Returns whether the trace file is open again.
bool ResumeTraceAfterViewing();

// Writers. Each call is one block unless a TraceBlock is active.
void TraceLine(const std::string& text);
void TraceSeparator();
// Pads a to 9 characters and b and c to 28 each, right-aligned (longer texts stay whole),
// and writes them side by side as one line.
void TraceColumns(std::string& a, std::string& b, std::string& c);

// The current time, a blank and the current date, each in the system's short format: the
// time stamp of the trace blocks that carry one.
std::string TraceTimeAndDate();

// Groups the lines written during its life into one block: they reach the disk when the
// outermost scope ends.
class TraceBlock {
public:
    TraceBlock();
    ~TraceBlock();
    TraceBlock(const TraceBlock&) = delete;
    TraceBlock& operator=(const TraceBlock&) = delete;
};

// An empty line, the title, the histogram's own block (its PrintHistogram writes through
// TraceColumns), an empty line.
template <class HistogramT>
void TraceHistogram(HistogramT& histogram, const std::string& title)
{
    TraceBlock block;
    TraceLine("");
    TraceLine(title);
    histogram.PrintHistogram();
    TraceLine("");
}

} // namespace varnix
