// The Variables Workshop on a public model of the shared data folder: afiro through the MPS
// road, Yes to its offer of the unbounded variables, then the group dialog on them.
#include "workshops/frmSortVariables.h"

#include "tests/support/ModalActions.h"
#include "tests/support/QuilletTexts.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/RoadTestSupport.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmChangeBounds.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

using namespace varnix;
using platform::Answer;
using testing_support::MainWindowFixture;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

using VariablesWorkshopData = MainWindowFixture;

TEST_F(VariablesWorkshopData, AfiroShowsItsUnboundedColumnsAndTheGroupDialogBoundsThem)
{
    const std::filesystem::path file = std::filesystem::path(VARNIX_SHARED_DATA) / "mps" / "afiro.mps";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the shared data folder is missing: " << file;
    // The whole script is queued before the menu handler is called, because the file choice, the
    // two dialogs and the two questions come up while that call is still running.
    ScriptedPrompts prompts;
    ModalActions user;
    prompts.answerOpenFile(file.string());
    user.click("frmSetDefaultBounds", "cmdOK");
    prompts.answer(Answer::No, testing_support::kSimplifyOffer);
    user.click("frmSetObjectiveSense", "cmdDone");
    prompts.answer(Answer::Yes, testing_support::kUnboundedQuestion);
    window->mnuFileStartMPS_Click();

    ASSERT_TRUE(frmSortVariables::IsLoaded());
    frmSortVariables* w = frmSortVariables::Get();
    EXPECT_EQ(w->lblNumVisible->text(), "32 of 32 variables visible");
    // The test never sets the combo box itself: cmdAction_Click below runs the action that is
    // preselected here.
    EXPECT_EQ(w->cboAction->currentIndex(), VariableAction::ChangeVisibleBounds);

    user.when("frmChangeBounds", [](QWidget* d) {
        auto* dialog = static_cast<frmChangeBounds*>(d);
        dialog->boLower->setText("0");
        dialog->boUpper->setText("1000");
        dialog->cmdSave->click();
    });
    // The counts are of bounds that change. The lower bounds are 0 already, so entering 0 updates
    // none of the 32, while all 32 upper bounds move to 1000.
    prompts.answer(Answer::OK, "0 of 32 lower bounds updated\r\n32 of 32 upper bounds updated");
    w->cmdAction_Click();
    for (const VarData& v : Vars) {
        EXPECT_EQ(v.TempLwrBnd, 0) << v.Name;
        EXPECT_EQ(v.TempUprBnd, 1000) << v.Name;
    }
    // Row 1 is the first data row. The store was checked above; this checks what the grid makes of
    // it, where 1000 reads as 1.E+03.
    EXPECT_EQ(w->workshop().CellText(1, 6), "1.E+03");
    EXPECT_EQ(w->workshop().CellText(1, 8), "1.E-07");
}
