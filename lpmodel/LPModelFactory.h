#pragma once
// Creating an LP model object by its class identifier.
#include "lpmodel/LPModelInterface.h"

#include <memory>
#include <string_view>

namespace quillet {

inline constexpr std::string_view kLPModelClassId = "{72DBEE43-70CB-4D9C-9509-CBBB1C71FDEA}";
inline constexpr std::string_view kLPModelProgId = "Quillet.LPModel";

// A new, empty model object for the class identifier (or programmatic identifier) of
// LPModel; nullptr for any other identifier. The object lives as long as its last reference.
std::shared_ptr<_LPModel> CreateObject(std::string_view classId);

} // namespace quillet
