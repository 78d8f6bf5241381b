// A program that uses the library without a window: it reads an MPS file, writes it again and
// evaluates its rows, then says which window libraries are loaded ("windows: none", or their
// names); with a third argument "windows" it then asks for the library's windows and says so
// again. Exit status 0 when all of it worked.
#include "lpmodel/LPModel.h"
#include "lpmodel/LibraryWindows.h"

#include "platform/Prompts.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Declines the offer to simplify; any other question is a failure.
class Declining : public platform::Prompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text.rfind("Do you want to simplify the model?", 0) != 0)
            std::fprintf(stderr, "unexpected question: %s\n", r.text.c_str());
        return platform::Answer::No;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}
};

void sayWindowLibraries()
{
    std::ifstream maps("/proc/self/maps");
    std::string line, found;
    for (const char* name : {"libQt6Widgets", "libQt6Gui", "libQt6Core", "libplatform_ui", "libquillet_ui"}) {
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line))
            if (line.find(name) != std::string::npos) {
                found += std::string(found.empty() ? "" : " ") + name;
                break;
            }
    }
    std::printf("windows: %s\n", found.empty() ? "none" : found.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    Declining declining;
    platform::setPrompts(&declining);
    quillet::LPModel m;
    m.put_strMPSFile(argv[1]);
    m.StartFileReding();
    if (m.ReadMPSFileErr() != -1 || m.SaveMPSFile(argv[2]) != -1)
        return 1;
    std::vector<double> point(static_cast<size_t>(m.NumberOfColumns()), 1.0);
    double value = 0;
    for (std::int32_t r = 0; r < m.NumberOfRows(); ++r)
        m.RowBodyValue(r, point, value);
    sayWindowLibraries();
    if (argc > 3 && std::string(argv[3]) == "windows") {
        quillet::Windows();
        sayWindowLibraries();
    }
    std::fflush(stdout);
    return 0;
}
