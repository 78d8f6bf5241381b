#include "tests/lpmodel/ReaderSupport.h"

#include <fstream>

namespace quillet_test {

TextFile::TextFile(const std::string& text, const std::string& name)
    : path_(dir_.filePath(QString::fromStdString(name)).toStdString())
{
    // Binary mode keeps the line ends exactly as the test wrote them.
    std::ofstream out(path_, std::ios::binary);
    out << text;
}

quillet::ReadEnd readText(quillet::LPModel& model, const std::string& text, FakeProgress* progress,
                          size_t readAheadFrom)
{
    TextFile file(text);
    FakeProgress own;
    quillet::MpsReader reader(model, progress ? *progress : own);
    if (readAheadFrom > 0)
        reader.readAheadFrom(readAheadFrom);
    return reader.read(file.path());
}

} // namespace quillet_test
