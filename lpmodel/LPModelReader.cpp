// Reading a model from an MPS file: the open dialog, the default-bounds dialog and the
// progress window around the reader.
#include "lpmodel/LPModel.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/frmProgress.h"
#include "lpmodel/frmSetDefaultBounds.h"

#include "platform/DoEvents.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <sys/stat.h>

namespace quillet {

namespace {
const char* const kReadingCaption = "Progress: Reading MPS File";

// The progress of a read that no window shows: nobody can press Stop, events are pumped.
class UnseenProgress : public ReadProgress {
public:
    void report(std::int64_t, std::int64_t) override { platform::DoEvents(); }
    bool stopNow() const override { return false; }
};
} // namespace

std::int16_t LPModel::ReadMPSFile()
{
    platform::FileRequest request;
    request.title = "Identify the MPS file to open";
    request.filter = "MPS files (*.MPS)|*.MPS|all files (*.*)|*.*";
    std::string previousLocation = mFileLocation;
    strMPSFile_ = platform::prompts().openFile(request).value_or("");
    mFileLocation = strMPSFile_;
    if (strMPSFile_.empty())
        return 1;

    frmSetDefaultBounds bounds(*this, QApplication::activeWindow());
    bounds.exec();

    struct stat st {};
    if (::stat(strMPSFile_.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        platform::MsgBox("The MPS file " + strMPSFile_ + " was not found.", platform::Buttons::OK,
                         platform::Icon::Exclamation, "Quillet");
        mFileLocation = previousLocation; // the model in the object stays as it was
        ReadMPSFileErr_ = 0;
        return 0;
    }

    progress_ = std::make_unique<frmProgress>(QApplication::activeWindow());
    progress_->setParentModel(this);
    progress_->setCaption(kReadingCaption);
    progress_->setBar(0, static_cast<std::int64_t>(st.st_size));
    progress_->raise();
    progress_->exec(); // showing it runs StartFileReding, which closes it
    progress_.reset();
    return ReadMPSFileErr_;
}

std::int16_t LPModel::StartFileReding()
{
    // Called directly by a client, the read shows no window.
    UnseenProgress unseen;
    ReadProgress& progress = progress_ ? static_cast<ReadProgress&>(*progress_) : unseen;
    MpsReader reader(*this, progress);
    switch (reader.read(strMPSFile_)) {
    case ReadEnd::Normal:
        ReadMPSFileErr_ = -1;
        break;
    case ReadEnd::Stopped:
        ReadMPSFileErr_ = 0;
        ClearModel();
        break;
    case ReadEnd::Refused:
        ReadMPSFileErr_ = 0;
        break;
    }
    if (progress_) {
        progress_->StopNow = true;
        progress_->accept();
    }
    return 0;
}

} // namespace quillet
