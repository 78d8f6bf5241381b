#include "core/Settings.h"

#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace varnix {

std::string AmplPath;
std::string GamsKeepPath;

namespace {

// One field of the file: a quoted string or an unquoted number text.
struct Field {
    bool quoted = false;
    std::string text;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits the file into its fields: separated by commas or line ends, blanks around them
// ignored. Nothing when a quoted string has no closing quote or is followed by other text.
std::optional<std::vector<Field>> splitFields(const std::string& content)
{
    std::vector<Field> fields;
    std::size_t i = 0;
    const std::size_t n = content.size();
    auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && (isBlank(content[i]) || isEnd(content[i])))
            ++i;
        if (i >= n)
            break;
        Field f;
        if (content[i] == '"') {
            const std::size_t close = content.find('"', i + 1);
            if (close == std::string::npos)
                return std::nullopt;
            f.quoted = true;
            f.text = content.substr(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && isBlank(content[i]))
                ++i;
            if (i < n && content[i] != ',' && !isEnd(content[i]))
                return std::nullopt;
        } else {
            const std::size_t start = i;
            while (i < n && content[i] != ',' && !isEnd(content[i]))
                ++i;
            std::size_t end = i;
            while (end > start && isBlank(content[end - 1]))
                --end;
            f.text = content.substr(start, end - start);
        }
        if (i < n && content[i] == ',')
            ++i;
        fields.push_back(std::move(f));
    }
    return fields;
}

// A whole number in the 16-bit range, unquoted.
std::optional<std::int16_t> wholeNumber(const Field& f)
{
    double v = 0;
    if (f.quoted || !platform::ParseNumber(f.text, v) || v != std::floor(v) || v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(v);
}

void setDefaults()
{
    ModelingSys = kSysAmpl;
    AmplPath = AppFile("ampl");
    GamsKeepPath = AppFile("gamskeep");
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return text.str();
}

// Applies the fields to the globals; false (nothing changed) when they do not have the form
// of the file.
bool applyFields(const std::vector<Field>& fields)
{
    if (fields.empty())
        return false;
    const auto sys = wholeNumber(fields[0]);
    if (!sys)
        return false;
    std::string ampl = AmplPath, gams = GamsKeepPath;
    for (std::size_t i = 1; i < fields.size(); i += 2) {
        const auto number = wholeNumber(fields[i]);
        if (!number || i + 1 >= fields.size() || !fields[i + 1].quoted)
            return false;
        if (*number == 1)
            ampl = fields[i + 1].text;
        else if (*number == 2)
            gams = fields[i + 1].text;
    }
    ModelingSys = *sys;
    AmplPath = ampl;
    GamsKeepPath = gams;
    return true;
}

// A path that the file cannot hold (a double quote or a line break would end its field) is
// written empty, so the other values are read back intact and the road asks for that path again.
std::string storable(const std::string& path)
{
    return path.find_first_of("\"\r\n") == std::string::npos ? path : std::string();
}

std::string settingsContent()
{
    return std::to_string(ModelingSys) + "\r\n" + "1,\"" + storable(AmplPath) + "\"\r\n" + "2,\""
           + storable(GamsKeepPath) + "\"\r\n";
}

// Writes `content` to `path` through a temporary file beside it; the error text on failure.
std::optional<std::string> writeReplacing(const std::string& path, const std::string& content)
{
    const std::string temp = path + ".new";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return std::string(std::strerror(errno));
    const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(temp.c_str());
        return std::string(std::strerror(written ? errno : writeErrno));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        std::remove(temp.c_str());
        return std::string(std::strerror(e));
    }
    return std::nullopt;
}

} // namespace

void LoadSettings()
{
    const std::string path = AppFile(kSettingsFileName);
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        setDefaults();
        return;
    }
    const auto content = S_ISREG(st.st_mode) ? readWholeFile(path) : std::nullopt;
    const auto fields = content ? splitFields(*content) : std::nullopt;
    if (!fields || !applyFields(*fields))
        setDefaults();
}

void SaveSettings()
{
    const std::string path = AppFile(kSettingsFileName);
    ::chmod(path.c_str(), 0600); // normal attributes again, when the file exists
    if (const auto error = writeReplacing(path, settingsContent())) {
        ::chmod(path.c_str(), 0400);
        platform::MsgBox("The settings could not be saved in " + path + ": " + *error + ".",
                         platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
        return;
    }
    ::chmod(path.c_str(), 0400);
}

} // namespace varnix
