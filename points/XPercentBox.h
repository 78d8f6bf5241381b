#pragma once
// The x% box: new temporary bounds for every variable, a box around a point whose width is a
// share of each variable's bound range (the dialog "Set x% Box Around Point" applies it).
//
//   CheckBoxPercent(text, p)   "Please enter a number" for a text that is no number, "Please
//                              enter a real number between 0 and 100" unless 0 < p < 100
//                              (OK, no icon, "Varnix"); true with p otherwise
//   XPercentEdges(x, L, U, f, shift)   the box [lo, hi] of one coordinate x in the reference
//                              bounds [L, U] with the half-width f of the range: x -/+ h, h =
//                              (U - L) f; an edge beyond a bound is cut there (truncate) or the
//                              box keeps its width and starts or ends at that bound (shift).
//                              A point beyond a bound by more than h would cut its box inside
//                              out; it gets the box of the point moved to that bound instead
//   ApplyXPercentBox(point, p, useTemp, shift)   every variable's temporary bounds := its box,
//                              f = p / 200. With the temporary bounds as reference, a
//                              coordinate outside them takes its original bounds, after the
//                              question "The value of variable NAME at this point is outside
//                              the current temp bounds" / "Do you wish to continue receiving
//                              this error message?" (Yes/No, exclamation, "Varnix"); No
//                              silences it for the rest of the run
//   PointIsUsable(point)       defined, with one value per variable: what the box and a point
//                              file need
#include "points/PointStore.h"

#include <string>

namespace varnix {

inline constexpr int kXPercentBoxHelpContext = 510;

bool CheckBoxPercent(const std::string& text, double& p);

struct BoxEdges {
    double lo;
    double hi;
    bool operator==(const BoxEdges&) const = default;
};
BoxEdges XPercentEdges(double x, double lower, double upper, double f, bool shift);

void ApplyXPercentBox(const PointData& point, double p, bool useTemp, bool shift);

bool PointIsUsable(const PointData& point);

} // namespace varnix
