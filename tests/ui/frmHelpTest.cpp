// The help window: a page for every help context number the windows use, and Help > Index.
#include "core/frmHelp.h"
#include "core/frmTrace.h"
#include "tests/ui/MainWindowFixture.h"

#include <QTextBrowser>

using namespace varnix;
using testing_support::MainWindowFixture;

namespace {
// Checks the help window by the ways a user reaches it: a context number handed to ShowMyHelp, the
// Help menu and a Help button, and links inside a page. The tests share kPages as the list of
// contexts that must have a page, and read the outcome back from the frmHelp that Get returns. The
// main window fixture supplies the menus and the program around it.
class frmHelpTest : public MainWindowFixture {};

// Every context number a Help button or menu item passes, with a word its page must hold.
struct Page {
    int context;
    const char* word;
};
const Page kPages[] = {
    {10, "Contents"},          {20, "Change Bounds on a Variable"},
    {30, "Sampling Enclosure"}, {50, "Function Profile"},
    {60, "Sampling"},          {80, "Modeling System Path"},
    {90, "Histogram"},         {100, "Statistics"},
    {120, "Histogram Setup"},  {130, "Shape Histogram Setup"},
    {140, "Trace File"},       {180, "Profile Math Errors"},
    {200, "Change Multiple Variable Bounds"},
    {230, "Objectives Workshop"},
    {240, "Constraints Workshop"},
    {250, "Variables Workshop"},
    {260, "Constrained Region Workshop"},
    {400, "Con. Consensus"},        {510, "Set x% Box Around Point"},
    {520, "Points Workshop"},
};
} // namespace

TEST_F(frmHelpTest, EveryContextHasItsPage)
{
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.context);
        // Has to end the test on failure: ShowMyHelp falls back to the contents for an unknown
        // number, so the checks below would only report the consequences.
        ASSERT_TRUE(frmHelp::HasPage(p.context));
        frmHelp::ShowMyHelp(p.context);
        EXPECT_EQ(frmHelp::Get()->contextShown(), p.context);
        EXPECT_TRUE(frmHelp::Get()->isVisible());
        EXPECT_TRUE(frmHelp::Get()->pageText().contains(p.word)) << p.word;
    }
}

TEST_F(frmHelpTest, AContextWithoutAPageShowsTheContents)
{
    frmHelp::ShowMyHelp(999);
    EXPECT_EQ(frmHelp::Get()->contextShown(), kHelpContents);
    EXPECT_TRUE(frmHelp::Get()->pageText().contains("context 999"));
}

TEST_F(frmHelpTest, HelpIndexAndTheTraceDialogOpenTheirPages)
{
    item("mnuHelpIndex")->trigger();
    EXPECT_EQ(frmHelp::Get()->contextShown(), 10);
    window->mnuFileTraceOpen_Click();
    frmTrace::Get()->cmdHelp_Click();
    EXPECT_EQ(frmHelp::Get()->contextShown(), 140);
    // The help window is one of the windows unloaded with the others.
    UnloadAllForms();
    testing_support::flushDeletes();
    EXPECT_FALSE(frmHelp::IsLoaded());
}

TEST_F(frmHelpTest, TheContentsLinkToEveryPage)
{
    frmHelp::ShowMyHelp(kHelpContents);
    QTextBrowser* browser = frmHelp::Get()->browser();
    const QString markdown = browser->document()->toMarkdown();
    for (const Page& p : kPages) {
        if (p.context == kHelpContents)
            continue;
        // The brackets are those of a Markdown link and keep the numbers apart: a bare 20.md would
        // also be found inside 120.md, while (20.md) matches that one target.
        EXPECT_TRUE(markdown.contains(QString("(%1.md)").arg(p.context))) << p.context;
    }
}

TEST_F(frmHelpTest, FollowingALinkShowsTheLinkedPage)
{
    frmHelp::ShowMyHelp(kHelpContents);
    QTextBrowser* browser = frmHelp::Get()->browser();
    browser->setSource(QUrl("100.md")); // as a click on the link does
    EXPECT_TRUE(browser->toPlainText().startsWith("Statistics"));
    // A heading mark left in the text would mean that the page was shown as raw Markdown instead
    // of being rendered.
    EXPECT_FALSE(browser->toPlainText().contains("# "));
    EXPECT_TRUE(browser->isBackwardAvailable());
}
