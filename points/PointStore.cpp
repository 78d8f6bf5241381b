#include "points/PointStore.h"

namespace varnix {

PointData CurrentPoint;
PointData ClosestPoint;
std::vector<PointData> BestFoundPoints;
std::vector<PointData> BestFeasiblePoints;
std::vector<PointData> UserPoints;
bool BestPointsInitialized = false;
std::string SelectedPointTitle = "none";

void ResetPointStore()
{
    ClosestPoint.Defined = false;
    CurrentPoint.Defined = false;
    BestFoundPoints.clear();
    BestFeasiblePoints.clear();
    UserPoints.clear();
    BestPointsInitialized = false;
}

} // namespace varnix
