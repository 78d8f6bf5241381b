/*
 * Fills the store, selections, status panels and work folder as a session would, calls UnloadModel
 * and checks that the no-model state is back. Some tests look at the state in memory, others at
 * the files: which leftovers go, which similar names stay, and that an entry that cannot be
 * deleted does not hold up the rest. The last tests load two bridge doubles and count the cleanup
 * calls they receive for each source. UnloadModel changes the current folder of the process, so
 * the fixture saves that folder first and restores it afterwards.
 */
#include "access/Unload.h"

#include "access/Bridges.h"
#include "analysis/RegionState.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "points/PointStore.h"
#include "tests/access/BridgeDouble.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

using namespace varnix;
using engine_test::exists;
using engine_test::func;
using engine_test::var;
using engine_test::writeFile;
namespace fs = std::filesystem;

namespace {

class Unloading : public ::testing::Test {
protected:
    void SetUp() override { startFolder = fs::current_path(); }
    void TearDown() override { fs::current_path(startFolder); }

    // A loaded MPS model with selections, point store and panels as after some work.
    void loadSomething()
    {
        engine_test::setMpsStore();
        // The values need only differ from those expectNoModelState looks for. CurrentVar can
        // therefore be 0: that is a valid index, while no selection is -1.
        ModelStats = {3, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 5};
        CurrentVar = 0;
        CurrentCon = 1;
        CurrentObj = 1;
        ModelIsLoaded = true;
        SelectedPointTitle = "p1";
        EnclosurePointState = 2;
        for (int panel = 1; panel <= 5; ++panel)
            SetStatusPanelText(panel, "busy " + std::to_string(panel));
        PointData p;
        p.Defined = true;
        p.Values = {1, 2, 3};
        CurrentPoint = ClosestPoint = p;
        BestFoundPoints = {p, p};
        BestFeasiblePoints = {p};
        UserPoints = {p, p, p};
        BestPointsInitialized = true;
    }

    void expectNoModelState()
    {
        EXPECT_TRUE(Vars.empty());
        EXPECT_TRUE(Cons.empty());
        EXPECT_TRUE(Objs.empty());
        EXPECT_EQ(ModelStats.n_var, 0);
        EXPECT_EQ(ModelStats.n_con, 0);
        EXPECT_EQ(ModelStats.n_obj, 0);
        EXPECT_EQ(ModelStats.nzo, 0);
        EXPECT_EQ(CurrentVar, -1);
        EXPECT_EQ(CurrentCon, -1);
        EXPECT_EQ(CurrentObj, -1);
        EXPECT_FALSE(ModelIsLoaded);
        EXPECT_EQ(SelectedPointTitle, "");
        EXPECT_EQ(EnclosurePointState, 0);
        // The panel texts are compared character for character, so a change of wording in the
        // unload has to be made here too.
        EXPECT_EQ(StatusPanelText(1), "No model loaded.");
        EXPECT_EQ(StatusPanelText(2), "Variable: none.");
        EXPECT_EQ(StatusPanelText(3), "Constraint: none.");
        EXPECT_EQ(StatusPanelText(4), "Objective: none.");
        EXPECT_EQ(StatusPanelText(5), "Point: none");
        EXPECT_FALSE(CurrentPoint.Defined);
        EXPECT_FALSE(ClosestPoint.Defined);
        EXPECT_TRUE(BestFoundPoints.empty());
        EXPECT_TRUE(BestFeasiblePoints.empty());
        EXPECT_TRUE(UserPoints.empty());
        EXPECT_FALSE(BestPointsInitialized);
    }

    engine_test::FreshStore store;
    engine_test::TempWorkFolder work;
    fs::path startFolder;
};

// Sets the immutable attribute of a file for the life of the object, where the file system and
// the process's rights allow it.
class ImmutableFile {
public:
    explicit ImmutableFile(const std::string& path) : path_(path) { made_ = setFlag(true); }
    // The flag has to be cleared before the work folder is cleaned up, since an immutable file
    // cannot be deleted even by root. Objects local to a test end before the fixture's members,
    // which gives that order.
    ~ImmutableFile()
    {
        if (made_)
            setFlag(false);
    }
    bool made() const { return made_; }

private:
    bool setFlag(bool on)
    {
        // Read access is enough for the flag calls, and a file that is already immutable could not
        // be opened for writing to clear the flag. O_NONBLOCK keeps the open from waiting on a
        // special file.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        // The present flags are read first and only the immutable bit is changed, so the file
        // keeps its other attributes.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    std::string path_;
    bool made_ = false;
};

} // namespace

TEST_F(Unloading, EndsTheModelStepByStep)
{
    loadSomething();
    ModelingSys = kSysMps;
    // A weak pointer does not keep the library object alive, so expired() shows that the last
    // owner let go of it, not just that MpsModel was cleared.
    std::weak_ptr<quillet::_LPModel> library = MpsModel;
    std::vector<int> panelOrder;
    int refreshes = 0;
    SetStatusBarCallbacks([&](int panel, const std::string&) { panelOrder.push_back(panel); }, [&] { ++refreshes; });

    UnloadModel();

    expectNoModelState();
    EXPECT_TRUE(library.expired()) << "the library object is released";
    EXPECT_FALSE(MpsModel);
    EXPECT_TRUE(ConRowMap.empty());
    EXPECT_EQ(ModelingSys, kSysMps) << "the source stays";
    // Panel 1 is written last and each panel once; a second write to a panel would lengthen the
    // list and fail the test.
    EXPECT_EQ(panelOrder, (std::vector<int>{2, 3, 4, 5, 1}));
    EXPECT_GE(refreshes, 1);
    EXPECT_EQ(fs::current_path(), fs::path(AppPath()));
}

TEST_F(Unloading, WithNothingLoadedStillResetsEverything)
{
    // Besides the four named sources 0 is tried, because the reset must not depend on the source.
    for (std::int16_t sys : {kSysAmpl, kSysGams, kSysMpl, kSysMps, std::int16_t{0}}) {
        ModelingSys = sys;
        for (int panel = 1; panel <= 5; ++panel)
            SetStatusPanelText(panel, "stale");
        SelectedPointTitle = "none";
        // Written anew in each round, because the unload of the round before has deleted it.
        writeFile(work.file("genmodel"), "x");
        UnloadModel();
        expectNoModelState();
        EXPECT_FALSE(exists(work.file("genmodel"))) << sys;
    }
}

TEST_F(Unloading, ClearModelStatsZeroesAllEighteenCounts)
{
    ModelStats = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    ClearModelStats();
    // Reads the structure as 18 consecutive 32-bit counts, which holds only while it has no other
    // fields and no padding. The nonzero start values make a skipped count show up with its
    // position.
    const auto* counts = reinterpret_cast<const std::int32_t*>(&ModelStats);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(counts[i], 0) << i;
}

TEST_F(Unloading, DeletesTheLeftoversOfTheModellingSystems)
{
    engine_test::TempWorkFolder outside(false); // files elsewhere that links point to
    writeFile(outside.file("target.txt"), "keep");
    fs::create_directory(outside.file("dir"));
    writeFile(outside.file("dir/inner.txt"), "keep");

    // The last four names are near misses that must stay: VRXMODELX has no dot after the stem,
    // list.lst.txt does not end in .lst, and 225file.txt starts with 225 but is a file, not a
    // folder.
    for (const char* name : {"genmodel", "tightmod", "VRXMODEL.nl", "VRXMODEL.row", "VRXMODEL.col", "out.lst",
                             "b.lst", "VRXMODELX", "keep.txt", "list.lst.txt", "225file.txt"})
        writeFile(work.file(name), "x");
    // Only folders whose names begin with 225 are to go, so x225 and a225b, which hold the digits
    // further in, have to survive with their files.
    for (const char* folder : {"225a", "225b", "x225", "a225b", "VRXMODEL"})
        fs::create_directory(work.file(folder));
    for (const char* name : {"225a/f1", "225a/f2.gms", "225b/f", "x225/f", "a225b/f", "VRXMODEL/VRXMODEL.nl",
                             "VRXMODEL/gams.dat"})
        writeFile(work.file(name), "x");
    // The three links cover different cases: link.lst matches by name and goes as a link, 225link
    // leads to a folder and stays, and 225a/link goes along with its folder. Following any of them
    // for deletion would destroy a file in the outside folder.
    fs::create_symlink(outside.file("target.txt"), work.file("link.lst"));
    fs::create_symlink(outside.file("dir"), work.file("225link"));
    fs::create_symlink(outside.file("target.txt"), work.file("225a/link"));

    UnloadModel();

    for (const char* gone : {"genmodel", "tightmod", "VRXMODEL.nl", "VRXMODEL.row", "VRXMODEL.col", "out.lst",
                             "b.lst", "225a", "225b", "VRXMODEL", "link.lst"})
        EXPECT_FALSE(exists(work.file(gone))) << gone;
    for (const char* kept : {"VRXMODELX", "keep.txt", "list.lst.txt", "225file.txt", "x225/f", "a225b/f", "225link"})
        EXPECT_TRUE(exists(work.file(kept))) << kept;
    // Links were removed as links or left; what they point to is untouched.
    EXPECT_EQ(engine_test::readFile(outside.file("target.txt")), "keep");
    EXPECT_TRUE(exists(outside.file("dir/inner.txt")));
}

TEST_F(Unloading, AFolderThatCannotBeRemovedIsLeftAndTheRestGoesOn)
{
    // create_directory makes a single level, so 225a must come before 225a/sub.
    for (const char* folder : {"225a", "225a/sub", "225b", "VRXMODEL", "VRXMODEL/sub"})
        fs::create_directory(work.file(folder));
    for (const char* name : {"225a/f", "225a/sub/g", "225b/f", "VRXMODEL/f", "x.lst"})
        writeFile(work.file(name), "x");

    // The time limit catches an unload that keeps retrying a folder it cannot remove. A steady
    // clock is not moved by changes of the system time.
    const auto start = std::chrono::steady_clock::now();
    UnloadModel();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    EXPECT_TRUE(exists(work.file("225a/sub/g"))) << "a subfolder is not deleted";
    EXPECT_FALSE(exists(work.file("225a/f"))) << "the files beside it are";
    EXPECT_FALSE(exists(work.file("225b")));
    EXPECT_FALSE(exists(work.file("x.lst")));
    EXPECT_FALSE(exists(work.file("VRXMODEL/f")));
    EXPECT_TRUE(exists(work.file("VRXMODEL/sub")));
    EXPECT_EQ(StatusPanelText(1), "No model loaded.");
}

TEST_F(Unloading, AFileThatCannotBeDeletedIsLeftAndTheRestGoesOn)
{
    fs::create_directory(work.file("225a"));
    for (const char* name : {"225a/stuck", "225a/f", "genmodel", "z.lst"})
        writeFile(work.file(name), "x");
    ImmutableFile stuckLst(work.file("genmodel"));
    ImmutableFile stuck(work.file("225a/stuck"));
    if (!stuck.made() || !stuckLst.made()) {
        // Permission bits do not stop root from deleting, so the fallback below would have no
        // effect and the test is skipped.
        if (::geteuid() == 0)
            GTEST_SKIP() << "the file system cannot make a file undeletable for this user";
        // Deleting a file needs write permission on its folder, not on the file itself, so both
        // folders lose it.
        fs::permissions(work.file("225a"), fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec);
    }

    const auto start = std::chrono::steady_clock::now();
    UnloadModel();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    EXPECT_TRUE(exists(work.file("225a/stuck")));
    EXPECT_TRUE(exists(work.file("genmodel")));
    // With the immutable flag only the two marked files resist, so their neighbours must be gone.
    // In read-only folders nothing can be deleted, and these two checks would not hold.
    if (stuck.made()) {
        EXPECT_FALSE(exists(work.file("225a/f")));
        EXPECT_FALSE(exists(work.file("z.lst")));
    }
    fs::permissions(work.path(), fs::perms::owner_all);
    EXPECT_FALSE(ModelIsLoaded);
    EXPECT_EQ(StatusPanelText(5), "Point: none");
}

TEST_F(Unloading, OnlyTheWorkFolderIsTouched)
{
    engine_test::TempWorkFolder other(false);
    writeFile(other.file("genmodel"), "x");
    writeFile(other.file("a.lst"), "x");
    fs::create_directory(other.file("225a"));
    // The current folder holds leftovers too, but is not the work folder.
    fs::current_path(other.path());
    UnloadModel();
    EXPECT_TRUE(exists(other.file("genmodel")));
    EXPECT_TRUE(exists(other.file("a.lst")));
    EXPECT_TRUE(exists(other.file("225a")));
}

namespace {

class UnloadingWithBridges : public Unloading {
protected:
    void SetUp() override
    {
        Unloading::SetUp();
        SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
        // The order of this list fixes the indexes: controls[0] belongs to the kOstrelLibrary
        // double and controls[1] to the kBrindoLibrary one. The open handles keep both libraries
        // loaded, so their counts last until TearDown even if the code under test closes its own
        // handle.
        for (const char* library : {kOstrelLibrary, kBrindoLibrary}) {
            void* h = ::dlopen((std::string(VARNIX_BRIDGE_DOUBLES) + "/" + library).c_str(), RTLD_NOW);
            ASSERT_TRUE(h) << ::dlerror();
            handles.push_back(h);
            auto block = reinterpret_cast<BridgeDoubleControlProc>(::dlsym(h, "BridgeDoubleControlBlock"));
            *block() = {};
            controls.push_back(block());
        }
    }
    void TearDown() override
    {
        for (void* h : handles)
            ::dlclose(h);
        // A test may have pointed the bridge folder elsewhere, so it is set back for the tests
        // that follow.
        SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
        Unloading::TearDown();
    }
    std::vector<void*> handles;
    std::vector<BridgeDoubleControl*> controls;
};

} // namespace

TEST_F(UnloadingWithBridges, EachSourceCleansUpItsOwnBridge)
{
    struct Case {
        std::int16_t sys;
        int ostrel, brindo;
    } cases[] = {{kSysAmpl, 1, 0}, {kSysGams, 1, 1}, {kSysMpl, 1, 1}, {kSysMps, 1, 1}, {9, 1, 1}};
    for (const Case& c : cases) {
        // The counts are not reset between rounds, so the expected numbers are running totals: the
        // first source adds one to the first double, the second adds one to the other, and the
        // remaining three, with 9 as an unknown source, add nothing.
        ModelingSys = c.sys;
        UnloadModel();
        EXPECT_EQ(controls[0]->cleanups, c.ostrel) << c.sys;
        EXPECT_EQ(controls[1]->cleanups, c.brindo) << c.sys;
    }
}

TEST_F(UnloadingWithBridges, AMissingBridgeCleansUpNothing)
{
    engine_test::TempWorkFolder empty(false);
    SetBridgeFolder(empty.path());
    for (std::int16_t sys : {kSysAmpl, kSysGams}) {
        ModelingSys = sys;
        loadSomething();
        // Set again because loadSomething fills the store as an MPS model, while the unload has to
        // run with the source under test.
        ModelingSys = sys;
        UnloadModel();
        expectNoModelState();
    }
    EXPECT_EQ(controls[0]->cleanups + controls[1]->cleanups, 0);
}
