/*
 * Writes the current selection of each kind into its own status-bar panel through one shared
 * template.
 */
#include "workshops/CurrentLabels.h"

#include "core/ModelStore.h"
#include "core/StatusBar.h"

namespace varnix {

namespace {
template <typename Records>
void writeLabel(const char* key, const std::string& caption, const Records& records, std::int32_t current)
{
    // An index of -1, or one past the end of the records, gives "none." and no record is read.
    const bool selected = current >= 0 && static_cast<std::size_t>(current) < records.size();
    SetStatusPanelText(key, selected ? caption + ": " + records[static_cast<std::size_t>(current)].Name
                                     : caption + ": none.");
    RefreshStatusBar();
}
} // namespace

void UpdateVariableLabel()
{
    writeLabel("SelVariable", "Variable", Vars, CurrentVar);
}

void UpdateConstraintLabel()
{
    writeLabel("SelConstraint", "Constraint", Cons, CurrentCon);
}

void UpdateObjectiveLabel()
{
    writeLabel("SelObjective", "Objective", Objs, CurrentObj);
}

} // namespace varnix
