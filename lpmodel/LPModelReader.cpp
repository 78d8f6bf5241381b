// Reading a model from an MPS file: the open dialog, the default-bounds dialog and the
// progress window around the reader.
#include "lpmodel/DialogFolder.h"
#include "lpmodel/LPModel.h"
#include "lpmodel/LibraryWindows.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/ReadPump.h"

#include "platform/Error.h"
#include "platform/Prompts.h"

#include <new>
#include <sys/stat.h>

namespace quillet {

namespace {

// The progress of a read that no window shows: nobody can press Stop; events are pumped.
class UnseenProgress : public ReadProgress {
public:
    void report(std::int64_t, std::int64_t) override { pump_(); }
    bool stopNow() const override { return false; }

private:
    ReadPump pump_;
};
} // namespace

std::int16_t LPModel::ReadMPSFile()
{
    platform::FileRequest request;
    request.title = "Identify the MPS file to open";
    request.filter = "MPS files (*.MPS)|*.MPS|all files (*.*)|*.*";
    request.initialDir = DialogStartFolder();
    strMPSFile_ = platform::prompts().openFile(request).value_or("");
    if (strMPSFile_.empty()) {
        mFileLocation.clear();
        return 1;
    }
    RememberModelFile(strMPSFile_);

    Windows().askDefaultBounds(*this);

    struct stat st {};
    if (::stat(strMPSFile_.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        platform::MsgBox("The MPS file " + strMPSFile_ + " was not found.", platform::Buttons::OK,
                         platform::Icon::Exclamation, "Quillet");
        ReadMPSFileErr_ = 0; // the model in the object stays as it was, with its location
        return 0;
    }

    Windows().readShowingProgress(*this, static_cast<std::int64_t>(st.st_size));
    return ReadMPSFileErr_;
}

std::int16_t LPModel::StartFileReding()
{
    // Called directly by a client, the read shows no window.
    UnseenProgress unseen;
    ReadProgress& progress = readProgress_ ? *readProgress_ : unseen;
    const ReadEnd end = runReader(progress, nullptr);
    ReadMPSFileErr_ = end == ReadEnd::Normal ? kStatusOK : 0;
    if (end == ReadEnd::Stopped)
        ClearModel();
    progress.finished();
    if (end == ReadEnd::Normal) {
        offerToSimplify();
        if (frmViewEquationsIsShowing_ && view_)
            Windows().refresh(*view_);
    }
    return 0;
}

bool LPModel::ReadWithoutQuestions(const std::string& path, std::string& refusal)
{
    strMPSFile_ = path;
    refusal.clear();
    UnseenProgress unseen;
    const ReadEnd end = runReader(unseen, &refusal);
    ReadMPSFileErr_ = end == ReadEnd::Normal ? kStatusOK : 0;
    if (end != ReadEnd::Normal)
        ClearModel();
    return end == ReadEnd::Normal;
}

ReadEnd LPModel::runReader(ReadProgress& progress, std::string* refusal)
{
    try {
        MpsReader reader(*this, progress);
        if (refusal)
            reader.askNothing(*refusal);
        return reader.read(strMPSFile_);
    } catch (const std::bad_alloc&) {
        return failedRead("there is not enough memory for it", refusal);
    } catch (const std::exception& e) {
        return failedRead(e.what(), refusal);
    }
}

ReadEnd LPModel::failedRead(const std::string& reason, std::string* refusal)
{
    // What was read is dropped, so the store is whole again.
    std::string path = strMPSFile_;
    ClearModel();
    const std::string text = "The MPS file " + path + " could not be read: " + reason + ".";
    if (refusal)
        *refusal = text;
    else
        message(text);
    return ReadEnd::Refused;
}

void LPModel::offerToSimplify()
{
    if (platform::MsgBox("Do you want to simplify the model?\r\nThis will remove empty rows and columns, and will "
                         "convert any rows with just one element into equivalent column bounds",
                         platform::Buttons::YesNo, platform::Icon::None, "Quillet")
        != platform::Answer::Yes)
        return;
    try {
        SimplifyMPSModel();
    } catch (const platform::Error& e) {
        message(e.description());
    }
}

} // namespace quillet
