#pragma once
// What the engine tests share: a fresh model store and status bar for each test, a work folder
// of its own, and small models.
#include "core/ModelStore.h"
#include "core/Progress.h"

#include <filesystem>
#include <memory>

namespace quillet {
class LPModel;
}
#include <string>
#include <vector>

namespace engine_test {

// Resets the model store, the status-bar texts, the point store and the region state on
// construction and again on destruction.
class FreshStore {
public:
    FreshStore();
    ~FreshStore();
};

// A new empty folder, made the work folder (VARNIX_HOME) unless `isWorkFolder` is false;
// removed with everything in it at the end, and the work folder set back.
class TempWorkFolder {
public:
    explicit TempWorkFolder(bool isWorkFolder = true);
    ~TempWorkFolder();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string previousHome_;
    bool hadHome_ = false;
    bool isWorkFolder_ = true;
};

void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);
bool exists(const std::string& path);

// A variable / function record with the fields the tests set.
varnix::VarData var(const std::string& name, std::int16_t type, double lower = 0, double upper = 10);
varnix::FuncData func(const std::string& name, std::vector<std::int32_t> vars,
                      std::int16_t algShape = varnix::c_Linear);

// Puts the records into the store and sets n_var, n_con, n_obj.
void setStore(std::vector<varnix::VarData> vars, std::vector<varnix::FuncData> cons,
              std::vector<varnix::FuncData> objs);

// Reads an MPS file into `model` (a new library model when none is given), declining the offer
// to simplify, and loads it into the store as the MPS road does, without its dialogs: row maps,
// records, nonzero counts, derived fields and variable links; the model is loaded.
void loadMpsFile(const std::string& path, std::shared_ptr<quillet::LPModel> model = nullptr);

// Reads a public model as it is (tests/support/PublicModels.h) and loads it into the store as
// the MPS road does; the model is loaded.
void loadPublicModel(const std::filesystem::path& path);

// An MPS-sourced store over X1, X2, X3 with the library model
//   COST (N): X1 + 2 X2 + 3 X3        objective 0, row 0
//   LIM  (L): 4 X1 - X3 <= 10         constraint 0, row 1
//   BIG  (G): 1E+308 X2 >= 1          constraint 1, row 2
//   PROF (N): 5 X3                    objective 1, row 3
void setMpsStore();

// A progress window whose Stop is pressed from the start: installed in place of the program's
// while it lives; it keeps what the run told it.
class PressedStop : public varnix::ProgressDisplay {
public:
    PressedStop() : previous_(varnix::progressDisplay()) { varnix::SetProgressDisplay(this); }
    ~PressedStop() override { varnix::SetProgressDisplay(previous_); }
    void start(const std::string& c, float, float maximum, const std::string&, bool) override
    {
        caption = c;
        steps = maximum;
    }
    void setValue(float) override { ++values; }
    void setMessage(const std::string&) override {}
    bool stopRequested() override { return true; }
    void finish() override { finished = true; }

    std::string caption;
    float steps = 0;
    int values = 0;
    bool finished = false;

private:
    varnix::ProgressDisplay* previous_;
};

} // namespace engine_test
