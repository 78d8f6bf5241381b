#pragma once
// Point files: one point of the loaded model as plain text (C locale), keyed by variable name.
//
// Written (each line ends with CR LF):
//   #NAME <name>
//   #DESCRIPTION <description>
//   <variable name>,<Tab><value>            one line per variable, in Vars order
// Each value has the digits it takes to read back as the same double (the general number text
// when that is exact, else the shortest exact form), so a written file reads back exactly. Line
// breaks in the name or description are written as blanks; a variable whose name could not be
// read back (a blank, tab or line break in it, or a leading "#") or whose value is not finite
// refuses the write. The file is replaced only once it is complete: a failed write leaves the
// old file whole.
//
// Read: lines end at LF, CR LF or CR; a word is a run of characters other than blank and Tab.
//   - a line whose first word is "#NAME" or "#DESCRIPTION" (any case) sets the name or the
//     description to its other words joined by single blanks; it may stand anywhere;
//   - on every other line the first word beginning with "#" and what follows are a comment,
//     one trailing comma is dropped from each word, a word carried from the last data line is
//     put in front, an odd last word is carried to the next data line, and the words are taken
//     as (name, value) pairs;
//   - a name no variable has drops its pair; otherwise the value must be a plain decimal number
//     and is clamped to the variable's original bounds (with a warning the user may turn off for
//     the rest of the read); the last pair of a variable wins;
//   - variables no pair assigns are completed by the caller's `complete` (the dialog
//     "Unassigned Variables" in the program).
// Any failure (cancelled dialog, unreadable file, a value that is not a number) shows "Error
// while reading point.  Reading aborted." and changes nothing of the caller's point.
#include "platform/Prompts.h"
#include "points/PointStore.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

// Gives a value to every variable whose `found` flag is false; `values` holds the point read
// so far (one entry per variable).
using CompleteUnassigned = std::function<void(const std::vector<bool>& found, std::vector<double>& values)>;

// The words of a line, in order; none for a line without words. (Line ends, which a line
// does not hold, would separate words too.)
std::vector<std::string> SplitOnWhitespace(std::string_view line);

// Puts `word` in front of `words`, moving the others up one place.
template <class Word>
void PrependToken(Word word, std::vector<Word>& words)
{
    words.insert(words.begin(), std::move(word));
}

// The text a point file gives a value: reads back as exactly `x` (finite x only).
std::string PointValueText(double x);

// Asks for a file ("Save As...", extension "txt"; "File already exists.  Overwrite?" for an
// existing one) and writes the point there. Cancel or No writes nothing. `dialog` keeps the
// chosen file name.
void WritePointFile(platform::FileRequest& dialog, std::span<const double> values, const std::string& name,
                    const std::string& description);

// Asks for a file ("Open File Containing a Point") and reads it into `values` (n_var entries),
// `name` and `description` (each changed only when the file has its line). False after a
// failure, with nothing changed.
bool ReadPointFile(platform::FileRequest& dialog, std::vector<double>& values, std::string& name,
                   std::string& description, const CompleteUnassigned& complete);

// Reads a point file into a fresh record: on success `record` becomes a blank record with the
// file's name (empty without a "#NAME" line), description and values, defined. On failure it is
// left as it was.
bool ReadPointIntoRecord(PointData& record, platform::FileRequest& dialog, const CompleteUnassigned& complete);

} // namespace varnix
