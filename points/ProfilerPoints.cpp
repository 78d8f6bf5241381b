// Points A and B placed by hand: the point the Points Workshop shows, or a point file.
#include "points/Profiler.h"

#include "core/ModelStore.h"
#include "platform/Prompts.h"
#include "points/PointStore.h"
#include "points/ProfilePointFile.h"
#include "points/WholeFile.h"

#include <optional>
#include <utility>

namespace varnix {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

std::int32_t pointColumn(std::int16_t which)
{
    return which == 1 ? ProfilePointsGrid::kPointACol : ProfilePointsGrid::kPointBCol;
}

std::vector<double>& pointArray(std::int16_t which)
{
    return which == 1 ? ProfilerPointA : ProfilerPointB;
}

// The Points Workshop shows a point that can be taken: one value per model variable.
bool currentPointValid()
{
    return CurrentPoint.Defined && CurrentPoint.Values.size() >= Vars.size();
}

} // namespace

void Profiler::placedByHand(std::int16_t which)
{
    (which == 1 ? SourceA : SourceB) = EndpointSource::FromGrid;
    notify(ProfilerView::Controls);
}

bool Profiler::SetPointFromPointsWorkshop(std::int16_t which)
{
    const char* const offer = "\r\nWould you like the points workshop to be opened for you?";
    const char* problem = nullptr;
    if (SelectedPointTitle.empty())
        problem = "You must first select a point from the Points Workshop (Ctrl+P).";
    else if (!currentPointValid())
        problem = "Currently selected point is not valid.  See Points Workshop (ctrl+p) for details.";
    if (problem) {
        if (platform::MsgBox(std::string(problem) + offer, Buttons::YesNo, Icon::None, "Varnix") == Answer::Yes && view_)
            view_->ShowPointsWorkshop();
        return false;
    }
    std::vector<double>& point = pointArray(which);
    point.resize(FuncVars.size());
    for (std::size_t i = 0; i < FuncVars.size(); ++i)
        point[i] = CurrentPoint.Values[static_cast<std::size_t>(FuncVars[i])];
    grid_.SetPointColumn(pointColumn(which), point, PointCellForm::FiveDecimals);
    placedByHand(which);
    return true;
}

bool Profiler::ReadPointFromFile(std::int16_t which, platform::FileRequest& dialog)
{
    dialog.title = which == 1 ? "Open File Containing Point A" : "Open File Containing Point B";
    const std::optional<std::string> path = platform::prompts().openFile(dialog);
    if (!path)
        return false;
    dialog.fileName = *path;
    std::string reason;
    // The file goes straight into the text buffer of the cells being read, where the values'
    // texts then stay.
    if (!ReadWholeFileInto(*path, readCells_.text, reason)) {
        platform::MsgBox("Error while reading variable values: reading aborted.\r\nThe file " + *path
                             + " could not be read: " + reason + ".",
                         Buttons::OK, Icon::Exclamation, "Varnix");
        return false;
    }
    return takePoint(which, readCells_.text);
}

bool Profiler::ReadPointFromText(std::int16_t which, std::string_view text)
{
    readCells_.text.clear();
    return takePoint(which, text);
}

bool Profiler::takePoint(std::int16_t which, std::string_view text)
{
    // Into arrays of the reader's own: the point and its grid column change only when the whole
    // file was read. Then the positions the file gave nothing keep their value and cell, and the
    // arrays trade places with the point and the column, whose arrays serve the next read.
    const std::int32_t col = pointColumn(which);
    const std::size_t n = FuncVars.size();
    if (!names_)
        names_ = std::make_unique<ProfilePointNames>(FuncVars);
    readPoint_.resize(n);
    readCells_.value.resize(n);
    readCells_.form.resize(n);
    readCells_.textAt.resize(n);
    taken_.startRead(n);
    if (!ReadProfilePointText(text, *names_, which != 1, readPoint_, readCells_, &taken_))
        return false;
    std::vector<double>& point = pointArray(which);
    const ProfilePointsGrid::PointCells& cells = grid_.PointColumn(col);
    for (std::size_t i = 0; i < n; ++i) {
        if (taken_.taken(i))
            continue;
        readPoint_[i] = i < point.size() ? point[i] : 0.0;
        readCells_.CopyCell(i, cells);
    }
    point.swap(readPoint_);
    grid_.SwapPointCells(col, readCells_);
    placedByHand(which);
    return true;
}

} // namespace varnix
