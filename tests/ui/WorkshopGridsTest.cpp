// The workshops' grids as a user meets them, offscreen: every cell can be read (its column is
// as wide as its widest text, or at its cap and the cell's tooltip holds the whole text), on
// the examples and on a model of 1e5 items; and the highlighted row is the current item's
// after a sort, a refill and the arrow keys.
#include "analysis/Classification.h"
#include "points/frmPointsWorkshop.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/AnalysisWindowsFixture.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"
#include "workshops/frmSortObjectives.h"
#include "workshops/frmSortVariables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <string>
#include <vector>

using namespace varnix;
using testing_support::AnalysisWindowsFixture;

namespace {

// A model of n constraints over n variables and two objectives: names of every length, a few
// far longer than a column may grow; every relation; bounds of many sizes and signs; a block
// of integer variables.
std::string generatedModel(int n)
{
    const auto conName = [](int i) {
        if (i % 9973 == 5) {
            const std::string longer = "a_constraint_whose_name_is_longer_than_any_column_may_grow_to_";
            return longer + longer + std::to_string(i);
        }
        return (i % 3 == 0 ? "DEMAND." : i % 3 == 1 ? "c" : "Cap_") + std::to_string(i);
    };
    const auto varName = [](int j) { return (j % 7 == 0 ? "flow_" : "x") + std::to_string(j); };
    std::string s = "NAME          GENERATED\nROWS\n N  COST\n N  PROFIT_OF_THE_WHOLE_PLANT\n";
    const char relations[] = {'L', 'G', 'E', 'L'};
    for (int i = 0; i < n; ++i)
        s += std::string(" ") + relations[i % 4] + "  " + conName(i) + "\n";
    s += "COLUMNS\n";
    for (int j = 0; j < n; ++j) {
        if (j == n / 2)
            s += "    MARKER    'MARKER'     'INTORG'\n";
        if (j == n / 2 + n / 20)
            s += "    MARKER    'MARKER'     'INTEND'\n";
        s += "    " + varName(j) + "  COST  " + std::to_string(j % 17 + 1) + "  " + conName(j) + "  1.5\n";
        s += "    " + varName(j) + "  PROFIT_OF_THE_WHOLE_PLANT  -2  " + conName((j * 7 + 1) % n) + "  -0.25\n";
    }
    s += "RHS\n";
    for (int i = 0; i < n; ++i)
        s += "    RHS  " + conName(i) + "  " + std::to_string(i % 50) + "\n";
    s += "BOUNDS\n";
    for (int j = 0; j < n; ++j) {
        const std::string v = varName(j);
        switch (j % 6) {
        case 0: s += " UP BND  " + v + "  " + std::to_string(j % 997) + ".125\n"; break;
        case 1: s += " LO BND  " + v + "  -1.5e" + std::to_string(j % 12) + "\n"; break;
        case 2: s += " FR BND  " + v + "\n"; break;
        case 3: s += " UP BND  " + v + "  1e-" + std::to_string(j % 9) + "\n"; break;
        default: break;
        }
    }
    s += "ENDATA\n";
    return s;
}

// Results in the store as analyses leave them: every code of every result column in turn,
// effectiveness texts of every kind, best values, surfaces and bound results.
void analysed()
{
    const std::int16_t shapes[] = {c_ShapeLinear, c_ShapeConvexConcaveAlmostLinear, c_ShapeConvex,
                                   c_ShapeAlmostConvex, c_ShapeConcave, c_ShapeAlmostConcave,
                                   c_ShapeNotAFunction, c_Unknown, c_ShapeConvexConcave, c_ShapeError,
                                   c_ShapeTooManyMathErrors, c_ShapeConvexAlmostLinear, c_ShapeConcaveAlmostLinear};
    const std::int16_t roles[] = {c_Enclosure, c_EnclosureLower, c_EnclosureUpper, c_Analyze, c_Ignore};
    const std::int16_t redundancies[] = {c_Necessary, c_WeaklyRedundant, c_Redundant, c_Unknown, c_NotApplicable,
                                         c_ShapeError, c_ShapeTooManyMathErrors};
    for (std::size_t i = 0; i < Cons.size(); ++i) {
        FuncData& c = Cons[i];
        c.EmpShape = shapes[i % std::size(shapes)];
        c.EmpEffect = static_cast<std::int16_t>(c_EffConvex + i % 8);
        c.StatText = EffectivenessText(i % 2 ? c_Equality : c_LessThan, 400 + i % 7, i % 13, i % 3 ? 0 : 600, 50 + i % 5,
                                       120, 300 + i % 11);
        c.SamplingRole = roles[i % std::size(roles)];
        c.Redundancy = redundancies[i % std::size(redundancies)];
        c.Surface = i % 4 ? (i % 1000) / 7.0 : 0;
    }
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        VarData& v = Vars[j];
        v.LwrBndRedund = redundancies[j % std::size(redundancies)];
        v.UprBndRedund = redundancies[(j + 3) % std::size(redundancies)];
        v.LwrBndSurface = (j % 100) / 3.0;
        v.UprBndSurface = -(j % 1000) / 9.0;
    }
    for (std::size_t k = 0; k < Objs.size(); ++k) {
        FuncData& o = Objs[k];
        o.EmpShape = shapes[k % std::size(shapes)];
        o.EmpEffect = static_cast<std::int16_t>(c_EffUnknown + k % 8);
        o.StatText = k % 3 ? std::to_string(-1234567.891 * static_cast<double>(k % 101)) : "no feasible point found";
    }
}

// The Points Workshop's notices of points made special are answered with OK; editing a
// special point names its copy "edited".
class PointPrompts : public testing_support::ScriptedPrompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text.rfind("This point ", 0) == 0)
            return platform::Answer::OK;
        return ScriptedPrompts::message(r);
    }
    std::optional<std::string> input(const platform::InputRequest& r) override
    {
        if (r.prompt.rfind("You can not directly edit this point.", 0) == 0)
            return "edited";
        return ScriptedPrompts::input(r);
    }
};

// The window of a workshop that is open, and the controls the tests use.
struct Workshop {
    WorkshopGrid* grid;
    GridView* view;
    QComboBox* showOnly;
    QPushButton* showOnlyButton;
    QComboBox* sortType;
    QPushButton* sort;
};

template <class Window>
Workshop workshopOf(Window* w, GridView* view, QComboBox* sortType)
{
    return {&w->workshop(), view, w->cboShowOnly, w->cmdShowOnly, sortType, w->cmdSort};
}

struct WorkshopKind {
    const char* name;
    const char* menu;
    int panel;             // the status bar panel that names the current item
    const char* caption;   // "Constraint"
    std::int32_t* current; // CurrentCon
    std::function<Workshop()> window;
    // Chooses a filter that hides item 1 and shows others.
    std::function<void(const Workshop&)> hideItemOne;
};

const std::vector<WorkshopKind>& workshopKinds()
{
    static const std::vector<WorkshopKind> kinds = {
        {"constraints", "mnuWSConstraints", 3, "Constraint", &CurrentCon,
         [] {
             frmSortConstraints* w = frmSortConstraints::Get();
             return workshopOf(w, w->fgrdConstraints, w->cboSortType);
         },
         [](const Workshop& w) { w.showOnly->setCurrentIndex(ConstraintShowOnly::Equality); }},
        {"objectives", "mnuWSObjectives", 4, "Objective", &CurrentObj,
         [] {
             frmSortObjectives* w = frmSortObjectives::Get();
             return workshopOf(w, w->fgrdObjectives, w->cboSortType);
         },
         [](const Workshop& w) {
             CurrentVar = 0; // in the first objective only
             w.showOnly->setCurrentIndex(ObjectiveShowOnly::ContainingSelectedVariable);
         }},
        {"variables", "mnuWSVariables", 2, "Variable", &CurrentVar,
         [] {
             frmSortVariables* w = frmSortVariables::Get();
             return workshopOf(w, w->fgrdVariables, w->cboSortOrder);
         },
         [](const Workshop& w) { w.showOnly->setCurrentIndex(VariableShowOnly::TypeGeneralInteger); }},
    };
    return kinds;
}

class WorkshopGridsTest : public AnalysisWindowsFixture {
protected:
    Workshop open(const WorkshopKind& kind)
    {
        window->menuItem(kind.menu)->trigger();
        settle();
        return kind.window();
    }

    frmPointsWorkshop* openPoints()
    {
        window->menuItem("mnuWSPoints")->trigger();
        settle();
        frmPointsWorkshop* w = frmPointsWorkshop::Get();
        w->chkShowTempBndInfo->click(); // the bound columns, slivers until then
        w->chkShowOrigBndInfo->click();
        settle();
        return w;
    }

    void loadExample(const char* name) { engine_test::loadMpsFile(std::string(VARNIX_EXAMPLES) + "/" + name); }

    void sized(int width, int height)
    {
        window->showNormal();
        window->resize(width, height);
        settle();
        window->EnableMenus();
    }
};

// Every title of the grid fits its column, and every data cell either fits its column or its
// column takes its whole share of the width (at least the cap) and the cell's tooltip is its
// whole text. The texts of a column are
// measured once each. Returns the number of texts cut.
int expectReadable(GridView* grid, const std::string& what)
{
    QTableView* v = grid->mainView();
    const auto* tips = dynamic_cast<const platform::CellTipDelegate*>(v->itemDelegate());
    if (!tips) {
        ADD_FAILURE() << what << ": the grid shows no tooltips";
        return 0;
    }
    const QAbstractItemModel* m = v->model();
    const QFontMetrics cells(v->font());
    const QFontMetrics titles(v->horizontalHeader()->font());
    std::vector<std::string> faults;
    int cut = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (v->isColumnHidden(c) || v->columnWidth(c) <= frmPointsWorkshop::kSliverWidth)
            continue; // frozen into the other view, or hidden by its check box
        const int width = v->columnWidth(c);
        const QString title = m->headerData(c, Qt::Horizontal).toString();
        if (titles.horizontalAdvance(title) > width)
            faults.push_back("title \"" + title.toStdString() + "\" is cut");
        const int room = tips->TextRoom(v, v->visualRect(m->index(0, c)).width());
        QSet<QString> seen;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex index = m->index(r, c);
            const QString text = index.data().toString();
            if (seen.contains(text))
                continue;
            seen.insert(text);
            if (cells.horizontalAdvance(text) <= room)
                continue;
            ++cut;
            if (width < grid->columnCap(c))
                faults.push_back("\"" + text.toStdString() + "\" is cut in column " + std::to_string(c) +
                                 " below its cap");
            if (tips->CutText(v, index) != text)
                faults.push_back("\"" + text.toStdString() + "\" is cut without its tooltip");
        }
    }
    EXPECT_TRUE(faults.empty()) << what << ": " << faults.size() << " faults, the first: " << faults.front();
    return cut;
}

} // namespace

class ExampleGridsTest : public WorkshopGridsTest,
                         public ::testing::WithParamInterface<std::tuple<const char*, QSize>> {};

TEST_P(ExampleGridsTest, EveryCellCanBeRead)
{
    const auto [example, size] = GetParam();
    sized(size.width(), size.height());
    loadExample(example);
    analysed();
    window->EnableMenus();
    const std::string what = std::string(example) + " at " + std::to_string(size.width());
    for (const WorkshopKind& kind : workshopKinds()) {
        const Workshop w = open(kind);
        EXPECT_EQ(expectReadable(w.view, what + ", " + kind.name), 0) << "nothing of an example needs its cap";
    }
    PointPrompts prompts;
    frmPointsWorkshop* points = openPoints();
    expectReadable(points->fgrdPoint, what + ", Points Workshop");
    points->cmdEdit->click();
    settle();
    expectReadable(points->fgrdEditPoint, what + ", Points Workshop in edit mode");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleGridsTest,
                         ::testing::Combine(::testing::Values("diet.mps", "enclosure.mps", "production.mps",
                                                              "transport.mps"),
                                            ::testing::Values(QSize(1024, 768), QSize(1280, 1024))));

TEST_F(WorkshopGridsTest, EveryCellOfAModelOf100000ItemsCanBeRead)
{
    const int n = 100000;
    sized(1024, 768);
    loadMps(generatedModel(n));
    analysed();
    window->EnableMenus();

    for (const WorkshopKind& kind : workshopKinds()) {
        if (kind.current == &CurrentObj)
            continue; // below, with as many objectives
        const Workshop w = open(kind);
        ASSERT_EQ(w.view->mainView()->model()->rowCount(), n) << kind.name;
        const int cut = expectReadable(w.view, std::string("1e5, ") + kind.name);
        if (kind.current == &CurrentCon) {
            EXPECT_GE(cut, n / 9973 + 1) << "the longest names, at their cap";
        }
        // Column 1 is as wide as the model's largest index even when only a few rows show.
        kind.hideItemOne(w);
        w.showOnlyButton->click();
        const QFontMetrics fm(w.view->mainView()->font());
        EXPECT_GE(w.view->mainView()->columnWidth(1), fm.horizontalAdvance("99999") + 8) << kind.name;
    }

    // The tooltip of a cut name, as the user sees it.
    {
        const Workshop w = open(workshopKinds()[0]);
        w.showOnly->setCurrentIndex(ConstraintShowOnly::All);
        w.showOnlyButton->click();
        QTableView* v = w.view->mainView();
        const QModelIndex longName = v->model()->index(5, 0);
        v->scrollTo(longName);
        const QRect cell = v->visualRect(longName);
        QHelpEvent help(QEvent::ToolTip, cell.center(), v->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(v->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), QString::fromStdString(Cons[5].Name));
        QToolTip::hideText();
    }

    PointPrompts prompts;
    frmPointsWorkshop* points = openPoints();
    ASSERT_EQ(points->fgrdPoint->mainView()->model()->rowCount(), n);
    EXPECT_EQ(expectReadable(points->fgrdPoint, "1e5, Points Workshop"), 0);
    UnloadAllForms();
    settle();

    // As many objectives.
    Objs.resize(static_cast<std::size_t>(n));
    for (int k = 2; k < n; ++k)
        Objs[static_cast<std::size_t>(k)].Name = "obj" + std::to_string(k * 37 % n);
    ModelStats.n_obj = n;
    analysed();
    const Workshop w = open(workshopKinds()[1]);
    ASSERT_EQ(w.view->mainView()->model()->rowCount(), n);
    EXPECT_EQ(expectReadable(w.view, "1e5, objectives"), 0);
}

// The highlighted row and the current item ------------------------------------------------

namespace {

// The highlighted cells all lie in the row of the current item, which the status bar names;
// with no current item shown, no data cell is highlighted.
void expectHighlightOnCurrent(const Workshop& w, const WorkshopKind& kind, QLabel* panel, const std::string& step)
{
    const WorkshopGrid& g = *w.grid;
    const std::int32_t current = *kind.current;
    const std::int32_t row = g.Cursor().row;
    const QAbstractItemModel* m = w.view->mainView()->model();
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    int highlighted = 0;
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            if (m->index(r - 1, c).data(Qt::BackgroundRole).value<QColor>() == highlight) {
                ++highlighted;
                EXPECT_EQ(r, row) << kind.name << ", " << step << ": a highlighted cell in row " << r;
            }
    if (row == 0) {
        EXPECT_EQ(highlighted, 0) << kind.name << ", " << step;
        return;
    }
    EXPECT_GT(highlighted, 0) << kind.name << ", " << step;
    EXPECT_EQ(g.ItemOfRow(row), current) << kind.name << ", " << step;
    EXPECT_EQ(g.CellText(row, 1), std::to_string(current)) << kind.name << ", " << step;
    EXPECT_EQ(panel->text().toStdString(), std::string(kind.caption) + ": " + g.CellText(row, 0))
        << kind.name << ", " << step;
}

} // namespace

TEST_F(WorkshopGridsTest, TheHighlightedRowIsTheCurrentItemsAfterSortsRefillsAndKeys)
{
    loadExample("production.mps");
    window->EnableMenus();
    for (const WorkshopKind& kind : workshopKinds()) {
        const Workshop w = open(kind);
        QTableView* v = w.view->mainView();
        QLabel* panel = window->panel(kind.panel);
        const std::int32_t rows = w.grid->Rows() - 1;
        expectHighlightOnCurrent(w, kind, panel, "opened");

        // A click on item 1's i.d., then a descending sort on that column.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, 1)).center());
        ASSERT_EQ(*kind.current, 1) << kind.name;
        w.sortType->setCurrentIndex(1);
        w.sort->click();
        EXPECT_EQ(w.grid->Cursor().row, rows - 1) << kind.name << ": item 1 is now next to last";
        expectHighlightOnCurrent(w, kind, panel, "sorted");

        // The keys move the current item with the highlight, as clicks do.
        v->setFocus();
        for (const auto key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_End, Qt::Key_Home}) {
            const std::int32_t before = w.grid->Cursor().row;
            QTest::keyClick(v, key, key == Qt::Key_End || key == Qt::Key_Home ? Qt::ControlModifier : Qt::NoModifier);
            if (key == Qt::Key_Down || key == Qt::Key_Up) {
                EXPECT_EQ(w.grid->Cursor().row, std::clamp(before + (key == Qt::Key_Down ? 1 : -1), 1, rows));
            }
            expectHighlightOnCurrent(w, kind, panel, "after a key");
        }

        // A refill that hides the current item highlights no row; showing it again, its row.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(rows - 2, 0)).center());
        ASSERT_EQ(*kind.current, 1) << kind.name << ": item 1 is next to last still";
        kind.hideItemOne(w);
        w.showOnlyButton->click();
        EXPECT_EQ(*kind.current, 1) << kind.name << ": kept although hidden";
        EXPECT_EQ(w.grid->Cursor().row, 0) << kind.name;
        expectHighlightOnCurrent(w, kind, panel, "hidden");
        w.showOnly->setCurrentIndex(0);
        w.showOnlyButton->click();
        EXPECT_EQ(w.grid->Cursor().row, 2) << kind.name << ": refilled in index order";
        expectHighlightOnCurrent(w, kind, panel, "refilled");

        // Another window makes another item current and refreshes the workshop.
        *kind.current = 0;
        w.grid->UpdateCurrentLabels();
        w.grid->UpdateGrid();
        EXPECT_EQ(w.grid->Cursor().row, 1) << kind.name;
        expectHighlightOnCurrent(w, kind, panel, "refreshed");
    }
}

TEST_F(WorkshopGridsTest, AHighlightedRowFarDownIsBroughtIntoView)
{
    loadMps(generatedModel(3000));
    window->EnableMenus();
    const Workshop w = open(workshopKinds()[0]);
    QTableView* v = w.view->mainView();
    ASSERT_EQ(CurrentCon, 0);
    w.grid->SetCol(1);
    w.sortType->setCurrentIndex(1);
    w.sort->click();
    EXPECT_EQ(w.grid->Cursor().row, 3000);
    const auto inView = [&](int row) {
        return v->viewport()->rect().intersects(v->visualRect(v->model()->index(row - 1, 1)));
    };
    EXPECT_TRUE(inView(3000)) << "the last row, where constraint 0 went";
    EXPECT_FALSE(inView(1));

    // A refill in index order: constraint 0 is on the first row again, and in view.
    w.showOnlyButton->click();
    EXPECT_EQ(w.grid->Cursor().row, 1);
    EXPECT_TRUE(inView(1));
}
