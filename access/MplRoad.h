#pragma once
// File > Retrieve MPL Model (and the model panel while the source is MPL): the MPL road.
//
// It makes sure the Optimax component can be created (CheckMplComponent), asks before
// unloading a loaded model (No ends the road, nothing changed), unloads it, asks for the model
// file (frmMPLModelFile), has a fresh component read it, and copies the model's structure into
// the store (ReadMplStructure); then the statistics and the offer of the unbounded variables.
// Varnix cannot evaluate an MPL model.
//
// Failures end with a message and no model loaded (a read that the component ends with result
// 1, and Stop in the progress window, without one); the road holds the program busy throughout.
//
//   MplModelFile             the model file last chosen, exactly as chosen; "" after a cancel
//   MplDownloadPage          where the component can be downloaded
//   CheckMplComponent()      creates the component's root into MplRoot: true; when it cannot
//                            be created, opens MplDownloadPage, says that the component is not
//                            installed, and gives false
//   frmMPLModelFile::Show()  asks for the model file: "Locate the MPL model file.", again with
//                            "Must select an MPL model file." after an empty choice
#include <string>

namespace varnix {

extern std::string MplModelFile;
extern const std::string MplDownloadPage;

struct frmMPLModelFile {
    static void Show();
};

bool CheckMplComponent();
void LoadMplModel();

} // namespace varnix
