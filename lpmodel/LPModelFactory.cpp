/*
 * Compares an identifier, ignoring letter case, with the two known for the model class and makes a
 * separate object on each match.
 */
#include "lpmodel/LPModelFactory.h"

#include "lpmodel/LPModel.h"

#include <algorithm>
#include <cctype>

namespace quillet {

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::toupper is undefined for negative values other than EOF, which a plain char
               // may hold, hence the casts.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}
} // namespace

std::shared_ptr<_LPModel> CreateObject(std::string_view classId)
{
    if (sameIgnoringCase(classId, kLPModelClassId) || sameIgnoringCase(classId, kLPModelProgId))
        return std::make_shared<LPModel>();
    return nullptr;
}

} // namespace quillet
