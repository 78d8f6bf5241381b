// The parts of the model object that belong to no larger piece: its life and the about
// message. The viewing members are with the model window (editor/LPModelView.cpp).
#include "lpmodel/LPModel.h"


#include "platform/Prompts.h"

namespace quillet {

LPModel::LPModel() = default;

LPModel::~LPModel() = default;

void LPModel::DisplayAuthor()
{
    platform::MsgBox("Version 1.2, February 2003", platform::Buttons::OK, platform::Icon::None,
                     "Authors of Quillet Object");
}

} // namespace quillet
