/*
 * Converts the held value on request, testing its kinds in turn; the last return of each method
 * serves the empty variant.
 */
#include "platform/Variant.h"

#include "platform/Error.h"
#include "platform/NumberFormat.h"

namespace platform {

double Variant::toDouble() const
{
    if (const double* d = std::get_if<double>(&value_))
        return *d;
    if (const std::string* s = std::get_if<std::string>(&value_)) {
        // Surrounding blanks are allowed, as when a number is typed into a box.
        size_t first = s->find_first_not_of(" \t");
        size_t last = s->find_last_not_of(" \t");
        double v = 0;
        // An empty or all-blank text must be caught before substr, which throws on npos. For " 12
        // " first is 1 and last is 2, so "12" is parsed.
        if (first == std::string::npos || !ParseNumber(std::string_view(*s).substr(first, last - first + 1), v))
            raiseTypeMismatch("Variant");
        return v;
    }
    return 0.0;
}

std::string Variant::toString() const
{
    if (const double* d = std::get_if<double>(&value_))
        return Text(*d);
    if (const std::string* s = std::get_if<std::string>(&value_))
        return *s;
    return {};
}

} // namespace platform
