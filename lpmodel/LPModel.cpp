// The parts of the model object that belong to no larger piece: the about message, and
// the viewing members, whose work comes with the model window.
#include "lpmodel/LPModel.h"

#include "lpmodel/frmProgress.h"

#include "platform/Prompts.h"

namespace quillet {

LPModel::LPModel() = default;

LPModel::~LPModel() = default;

void LPModel::DisplayAuthor()
{
    platform::MsgBox("Version 1.2, February 2003", platform::Buttons::OK, platform::Icon::None,
                     "Authors of Quillet Object");
}

// The model window is not built yet: the viewing members show nothing.
void LPModel::ViewEquations(bool) {}
void LPModel::ViewCol(std::int32_t, bool) {}
void LPModel::ViewRow(std::int32_t, bool) {}
void LPModel::ViewNonBindingRow(std::int32_t, bool) {}
void LPModel::ViewBindingRow(std::int32_t, bool) {}

} // namespace quillet
