/*
 * Builds the state the engine tests run on: reset globals, a temporary work folder, small files
 * and model stores. FreshStore and TempWorkFolder do their work in constructor and destructor, so
 * a test gets both ends by declaring them. A store is either filled from hand-made records through
 * setStore, or copied from a library model by CopyMpsModel and FinishMpsModelCopy. Both ways write
 * the program's global model data, so one store at a time is in use.
 */
#include "tests/core/StoreHelpers.h"

#include "access/MpsModelCopy.h"
#include "analysis/RegionState.h"
#include "core/AppPath.h"
#include "core/StatusBar.h"
#include "lpmodel/LPModel.h"
#include "lpmodel/LPModelFactory.h"
#include "points/PointStore.h"
#include "tests/support/PublicModels.h"
#include "tests/support/QuilletTexts.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine_test {

namespace fs = std::filesystem;
using namespace varnix;

namespace {
// Shared by FreshStore's constructor and destructor, so a test starts from and leaves behind the
// same state. A new global that the engine tests change belongs here too.
void resetAll()
{
    ResetModelStore();
    ModelingSys = kSysAmpl;
    ResetStatusPanels();
    SetStatusBarCallbacks({}, {});
    ResetPointStore();
    CurrentPoint = {};
    ClosestPoint = {};
    SelectedPointTitle = "none";
    EnclosurePointState = 0;
}
} // namespace

FreshStore::FreshStore()
{
    resetAll();
}

FreshStore::~FreshStore()
{
    resetAll();
}

TempWorkFolder::TempWorkFolder(bool isWorkFolder) : isWorkFolder_(isWorkFolder)
{
    // mkdtemp overwrites the six X characters in place, so it needs this writable string, and the
    // name of the new folder is read back from it.
    std::string pattern = (fs::temp_directory_path() / "varnix-work-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
    if (!isWorkFolder_)
        return;
    // The old value is copied before setenv can invalidate the pointer. hadHome_ tells an unset
    // variable from an empty one, so the destructor can unset it again.
    if (const char* home = std::getenv("VARNIX_HOME")) {
        hadHome_ = true;
        previousHome_ = home;
    }
    ::setenv("VARNIX_HOME", path_.c_str(), 1);
    InitAppPath();
}

TempWorkFolder::~TempWorkFolder()
{
    // The error_code overloads report failures instead of throwing, as a destructor must not
    // throw. The loop visits a folder before increment enters it, so the added rights are there
    // when its contents are listed. Links are passed over, since changing one would change its
    // target.
    std::error_code ec;
    // Folders a test made unwritable become writable again, so everything can go.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory() && !it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
    if (!isWorkFolder_)
        return;
    if (hadHome_)
        ::setenv("VARNIX_HOME", previousHome_.c_str(), 1);
    else
        ::unsetenv("VARNIX_HOME");
    InitAppPath();
}

void writeFile(const std::string& path, const std::string& content)
{
    // Binary mode keeps the line ends as given, so a test can write CRLF or a bare LF.
    std::ofstream out(path, std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file; exists tells
    // them apart.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(path, ec));
}

VarData var(const std::string& name, std::int16_t type, double lower, double upper)
{
    VarData v;
    v.Name = name;
    v.VarType = type;
    v.OrigLwrBnd = v.TempLwrBnd = lower;
    v.OrigUprBnd = v.TempUprBnd = upper;
    return v;
}

FuncData func(const std::string& name, std::vector<std::int32_t> vars, std::int16_t algShape)
{
    FuncData f;
    f.Name = name;
    // The count is taken before the list is moved from; after the move it could be 0.
    f.NumVars = static_cast<std::int32_t>(vars.size());
    f.VarList = std::move(vars);
    f.AlgShape = algShape;
    return f;
}

void setStore(std::vector<VarData> vars, std::vector<FuncData> cons, std::vector<FuncData> objs)
{
    Vars = std::move(vars);
    Cons = std::move(cons);
    Objs = std::move(objs);
    // Counted from the globals, because the parameters have been moved from by now.
    ModelStats.n_var = static_cast<std::int32_t>(Vars.size());
    ModelStats.n_con = static_cast<std::int32_t>(Cons.size());
    ModelStats.n_obj = static_cast<std::int32_t>(Objs.size());
}

void loadMpsFile(const std::string& path, std::shared_ptr<quillet::LPModel> model)
{
    if (!model)
        model = std::make_shared<quillet::LPModel>();
    model->put_strMPSFile(path);
    {
        // The prompts live in this inner block, so the scripted No covers the reading and nothing
        // after it.
        testing_support::ScriptedPrompts prompts;
        prompts.answer(platform::Answer::No, testing_support::kSimplifyOffer);
        model->StartFileReding();
    }
    // A failed read returns here, before the globals below are touched.
    ASSERT_EQ(model->ReadMPSFileErr(), -1) << path << " does not read";
    ModelingSys = kSysMps;
    MpsModel = model;
    // Takes no arguments, so ModelingSys and MpsModel have to be set first, and FinishMpsModelCopy
    // completes what this copy begins.
    CopyMpsModel();
    FinishMpsModelCopy();
    ModelIsLoaded = true;
}

void loadPublicModel(const std::filesystem::path& path)
{
    auto m = testing_support::ReadPublicModel(path);
    ASSERT_NE(m, nullptr) << path;
    ModelingSys = kSysMps;
    MpsModel = m;
    CopyMpsModel();
    FinishMpsModelCopy();
    ModelIsLoaded = true;
}

void setMpsStore()
{
    auto m = quillet::CreateObject(quillet::kLPModelClassId);
    ASSERT_TRUE(m);
    for (const char* c : {"X1", "X2", "X3"})
        m->AddColumn(c);
    const struct {
        const char* name;
        const char* type;
    } rows[] = {{"COST", "N"}, {"LIM", "L"}, {"BIG", "G"}, {"PROF", "N"}};
    for (int i = 0; i < 4; ++i) {
        m->AddRow(rows[i].name);
        m->SetRowType(i, platform::Variant(std::string(rows[i].type)));
    }
    // The arguments are row, column and value, counted from 0: row 1, column 0, value 4 is the 4
    // X1 in LIM.
    m->AddElement(0, 0, 1);
    m->AddElement(0, 1, 2);
    m->AddElement(0, 2, 3);
    m->AddElement(1, 0, 4);
    m->AddElement(1, 2, -1);
    m->AddElement(2, 1, 1e308);
    m->AddElement(3, 2, 5);
    m->SetRowUpperBound(1, platform::Variant(10.0));
    m->SetRowLowerBound(2, platform::Variant(1.0));

    // The records are written by hand instead of copied from the library model, so a change to the
    // rows above has to be repeated here. ModelIsLoaded is left as it was, unlike in the two
    // loaders.
    setStore({var("X1", c_Real), var("X2", c_Real), var("X3", c_Real)},
             {func("LIM", {0, 2}), func("BIG", {1})}, {func("COST", {0, 1, 2}), func("PROF", {2})});
    ModelingSys = kSysMps;
    MpsModel = m;
    // Position is the store index and value the library row: constraint 1 (BIG) is row 2 and
    // objective 1 (PROF) is row 3. The order must match the lists given to setStore.
    ConRowMap = {1, 2};
    ObjRowMap = {0, 3};
}

} // namespace engine_test
