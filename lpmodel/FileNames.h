#pragma once
// Names of the files that go with a model's file: its backup and its simplification log.
#include <string>

namespace quillet {

// `path` with the extension of its file name replaced by `extension` ("a/b.mps" gives
// "a/b.bkp"; "a.b/model" gives "a.b/model.bkp"); never `path` itself ("x.bkp" gives
// "x.bkp.bkp").
std::string SiblingName(const std::string& path, const std::string& extension);

} // namespace quillet
