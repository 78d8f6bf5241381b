#pragma once
// Before a bridge reads an AMPL compiled model file in Varnix's own process, a short-lived child
// process (varnix-nlcheck, beside the program) reads it whole through the same adapter: the
// reading, the quadratic checks and one evaluation of every function at the file's starting
// point. A damaged file can make the AMPL Solver Library write out of bounds before any check
// of ours runs; in the child that ends the child, not Varnix.
//
//   CheckModelFile(stem, problem)   runs the child on stem + ".nl" and waits for it, handling
//                       events meanwhile (the caller holds the program busy). True when the
//                       child read the file whole. Otherwise false with `problem`, one line
//                       saying what went wrong:
//                         the child's own reason (the adapter's "VRXMODEL.nl is damaged: ..."
//                         or the library's message);
//                         "the AMPL Solver Library stopped while reading VRXMODEL.nl" when the
//                         child died or ended in any other way;
//                         "the AMPL Solver Library did not finish reading VRXMODEL.nl within
//                         N seconds" when it ran past its time limit (it is killed): 60 s,
//                         and 30 s more per MiB of the model file;
//                         "the model check program <path> could not be started: <why>";
//                       and, but for the last, the model's files (stem + ".nl", ".row", ".col")
//                       are remembered as refused. When Varnix itself is ending meanwhile: false
//                       with `problem` empty. The files are never changed or deleted here.
//   RefusedUnchanged(stem)   true when the model at `stem` was refused in this run of Varnix
//                       and none of its three files has changed since (device, inode, size and
//                       modification time; a missing file stays missing): the roads do not
//                       offer to recover such a model.
//   SetModelCheckProgram(path), SetModelCheckTimeLimit(milliseconds)   for tests: another
//                       program than varnix-nlcheck in the program's own folder, a fixed time
//                       limit ("" and 0 restore the defaults).
#include <cstdint>
#include <string>

namespace varnix {

inline constexpr const char* kModelCheckProgram = "varnix-nlcheck";

bool CheckModelFile(const std::string& stem, std::string& problem);
bool RefusedUnchanged(const std::string& stem);
void SetModelCheckProgram(const std::string& path);
void SetModelCheckTimeLimit(std::int64_t milliseconds);

} // namespace varnix
