// The adapter over the AMPL Solver Library; the only file that includes its headers.
#include "access/ostrel/AslModel.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <utility>
#include <vector>

// The library's headers come last: they define short macros (exit, real, getenv, ...).
#include "asl.h"
#include "nlp.h"
#undef exit

namespace {

// The guard that the library's exit routine jumps back to: every call into the library runs
// under one (guarded()).
sigjmp_buf* activeGuard = nullptr;

} // namespace

// The library ends the process through this routine wherever it gives up (a bad header, a
// failed check, an allocation that fails), also past the error jumps it offers. Here it returns
// to the guarded call instead; outside one there is nothing to return to.
extern "C" void mainexit_ASL(int)
{
    if (activeGuard)
        siglongjmp(*activeGuard, 1);
    std::abort();
}

namespace asl_adapter {

namespace {

// Runs `call` (plain calls into the library, nothing with a destructor) under a guard; false
// when the library gave up inside it.
template <typename Call>
bool guarded(ASL* asl, Call&& call)
{
    sigjmp_buf here;
    sigjmp_buf* const outer = activeGuard;
    activeGuard = &here;
    if (sigsetjmp(here, 0) != 0) {
        activeGuard = outer;
        return false;
    }
    if (asl)
        set_cur_ASL(asl);
    call();
    activeGuard = outer;
    return true;
}

// Where the library writes its messages: nowhere, except while a file is read (MessageCapture).
FILE* quietStream()
{
    static FILE* devNull = std::fopen("/dev/null", "w");
    return devNull ? devNull : stderr;
}

// Collects what the library writes while a file is read; its text is the reason of a failure.
class MessageCapture {
public:
    MessageCapture() : stream_(::open_memstream(&buffer_, &size_)) { Stderr = stream_ ? stream_ : quietStream(); }
    ~MessageCapture()
    {
        Stderr = quietStream();
        if (stream_)
            std::fclose(stream_);
        std::free(buffer_);
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // The messages on one line, or `fallback` when there are none.
    std::string text(const std::string& fallback)
    {
        if (!stream_ || std::fflush(stream_) != 0 || !buffer_)
            return fallback;
        std::string line;
        for (const char* c = buffer_; *c; ++c) {
            const bool blank = *c == '\n' || *c == '\r' || *c == '\t' || *c == ' ';
            if (!blank)
                line += *c;
            else if (!line.empty() && line.back() != ' ')
                line += ' ';
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        constexpr std::size_t kLongest = 300;
        if (line.size() > kLongest)
            line = line.substr(0, kLongest) + "...";
        return line.empty() ? fallback : line;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    FILE* stream_;
};

ASL_fg* fgOf(ASL* asl)
{
    return reinterpret_cast<ASL_fg*>(asl);
}

// The file's name without its folder, as reasons name it.
std::string fileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The reason of a file refused on the adapter's own checks: it names the file as damaged.
std::string damaged(const std::string& path, const std::string& what)
{
    return fileName(path) + " is damaged: " + what;
}

// A reason of the library's names the file it is about.
std::string aboutFile(const std::string& path, const std::string& reason)
{
    return reason.find(fileName(path)) == std::string::npos ? fileName(path) + ": " + reason : reason;
}

// The header's counts must fit the file and one another before the reader allocates for them:
// the library trusts them, and counts far beyond the file take gigabytes, then crash it.
bool headerFits(ASL* asl, const std::string& path, long long bytes, std::string& reason)
{
    const long long ncom = static_cast<long long>(comb) + comc + como + comc1 + como1;
    const struct {
        const char* what;
        long long count;
    } sizes[] = {{"variables", n_var},           {"constraints", n_con},       {"objectives", n_obj},
                 {"constraint nonzeros", nzc},   {"objective nonzeros", nzo},  {"common expressions", ncom},
                 {"imported functions", nfunc},  {"logical constraints", n_lcon}};
    for (const auto& s : sizes) {
        if (s.count < 0 || s.count > bytes) {
            reason = damaged(path, "its header announces " + std::to_string(s.count) + " " + s.what
                                       + ", which its " + std::to_string(bytes) + " bytes cannot hold");
            return false;
        }
    }
    const int nlv = std::max(nlvc, nlvo);
    const bool consistent = nbv >= 0 && niv >= 0 && nwv >= 0 && nlc >= 0 && nlnc >= 0 && lnc >= 0 && nlo >= 0
                            && nlvb >= 0 && nlvbi >= 0 && nlvci >= 0 && nlvoi >= 0 && comb >= 0 && comc >= 0
                            && como >= 0 && comc1 >= 0 && como1 >= 0 && nlvc <= n_var && nlvo <= n_var
                            && nlvb <= std::min(nlvc, nlvo)
                            && static_cast<long long>(nlv) + nwv + nbv + niv <= n_var && nlvbi <= nlvb
                            && nlvci <= nlvc - nlvb && nlvoi <= nlvo - nlvb && nlc <= n_con && nlnc <= nlc
                            && static_cast<long long>(nlc) + lnc <= n_con && nlo <= n_obj;
    if (!consistent)
        reason = damaged(path, "its header's counts do not fit together");
    return consistent;
}

// Every variable of a gradient lies in the model, and none comes twice; otherwise the reason.
template <typename Grad>
bool variablesInRange(Grad* const* grads, int functions, const char* kind, int nVar, std::vector<char>& seen,
                      std::string& what)
{
    for (int i = 0; i < functions; ++i) {
        for (Grad* g = grads[i]; g; g = g->next) {
            const int v = g->varno;
            if (v < 0 || v >= nVar || seen[static_cast<std::size_t>(v)]) {
                what = "the gradient of " + std::string(kind) + " " + std::to_string(i) + " names variable "
                       + std::to_string(v) + (v < 0 || v >= nVar ? " of " + std::to_string(nVar) : " twice");
                return false;
            }
            seen[static_cast<std::size_t>(v)] = 1;
        }
        for (Grad* g = grads[i]; g; g = g->next)
            seen[static_cast<std::size_t>(g->varno)] = 0;
    }
    return true;
}

// A file cut short between two segments reads without complaint and leaves expressions or
// gradients out; evaluating such a function would crash the library. A gradient naming a
// variable outside the model would make every caller of the gradient lists write out of bounds.
bool complete(ASL* asl, const std::string& path, std::string& reason)
{
    ASL_fg* fg = fgOf(asl);
    auto missing = [&](const char* what, int i) {
        reason = damaged(path, "it is cut short: " + std::string(what) + " " + std::to_string(i)
                                   + " has no expression");
        return false;
    };
    for (int i = 0; i < n_con; ++i)
        if (!fg->I.con_de_[i].e)
            return missing("constraint", i);
    for (int i = 0; i < n_obj; ++i)
        if (!fg->I.obj_de_[i].e)
            return missing("objective", i);
    for (int i = 0; i < n_lcon; ++i)
        if (!fg->I.lcon_de_[i].e)
            return missing("logical constraint", i);
    for (int i = 0; i < comb + comc + como; ++i)
        if (!fg->I.cexps_[i].e)
            return missing("common expression", i);
    for (int i = 0; i < comc1 + como1; ++i)
        if (!fg->I.cexps1_[i].e)
            return missing("common expression", comb + comc + como + i);
    for (int i = 0; i < nfunc; ++i)
        if (!funcs[i]) {
            reason = damaged(path, "it is cut short: imported function " + std::to_string(i) + " is not declared");
            return false;
        }
    long long conTerms = 0, objTerms = 0;
    for (int i = 0; i < n_con; ++i)
        for (cgrad* g = Cgrad[i]; g; g = g->next)
            ++conTerms;
    for (int i = 0; i < n_obj; ++i)
        for (ograd* g = Ograd[i]; g; g = g->next)
            ++objTerms;
    if (conTerms != nzc || objTerms != nzo) {
        reason = damaged(path, "it is cut short: its gradients hold " + std::to_string(conTerms + objTerms)
                                   + " of the " + std::to_string(static_cast<long long>(nzc) + nzo)
                                   + " nonzeros its header announces");
        return false;
    }
    std::vector<char> seen(static_cast<std::size_t>(n_var), 0);
    std::string what;
    if (!variablesInRange(Cgrad, n_con, "constraint", n_var, seen, what)
        || !variablesInRange(Ograd, n_obj, "objective", n_var, seen, what)) {
        reason = damaged(path, what);
        return false;
    }
    return true;
}

// What a reader's status means when the library wrote no message of its own.
std::string readFailure(const std::string& path, int status)
{
    switch (status) {
    case ASL_readerr_nofile: return path + " could not be opened";
    case ASL_readerr_argerr: return fileName(path) + " calls an imported function with wrong arguments";
    case ASL_readerr_unavail: return fileName(path) + " calls an imported function that is not available";
    case ASL_readerr_corrupt: return damaged(path, "the AMPL Solver Library found it corrupt");
    case ASL_readerr_CLP: return "the AMPL Solver Library cannot handle the logical constraints of " + fileName(path);
    default: return "the AMPL Solver Library could not read " + fileName(path);
    }
}

} // namespace

// One instance of the library's model, freed with it.
struct NlModel::Instance {
    ASL* asl = nullptr;
    ~Instance()
    {
        if (asl)
            guarded(asl, [this] { ASL_free(&asl); });
    }
};

namespace {

enum class Reader { Evaluation, Quadratic };

// Reads stem.nl into a new instance with the reader the purpose needs; nullptr with the reason.
std::unique_ptr<NlModel::Instance> readInstance(const std::string& stem, Reader reader, std::string& reason);

} // namespace

std::unique_ptr<NlModel> NlModel::Read(const std::string& stem, std::string& reason)
{
    auto fg = readInstance(stem, Reader::Evaluation, reason);
    if (!fg)
        return nullptr;
    return std::unique_ptr<NlModel>(new NlModel(std::move(fg), stem));
}

namespace {

std::unique_ptr<NlModel::Instance> readInstance(const std::string& stem, Reader reader, std::string& reason)
{
    const std::string path = stem + ".nl";
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        reason = path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = path + " is not a file";
        return nullptr;
    }
    auto instance = std::make_unique<NlModel::Instance>();
    if (!guarded(nullptr, [&instance] { instance->asl = ASL_alloc(ASL_read_fg); }) || !instance->asl) {
        reason = "the AMPL Solver Library could not be set up";
        return nullptr;
    }
    ASL* asl = instance->asl;
    MessageCapture messages;
    return_nofile = 1;
    FILE* nl = nullptr;
    if (!guarded(asl, [&] { nl = jac0dim(stem.c_str(), static_cast<ftnlen>(stem.size())); }) || !nl) {
        reason = aboutFile(path, messages.text(path + " could not be opened"));
        if (nl)
            std::fclose(nl);
        return nullptr;
    }
    if (!headerFits(asl, path, static_cast<long long>(st.st_size), reason)) {
        std::fclose(nl);
        return nullptr;
    }
    int status = -1;
    bool finished = false;
    if (reader == Reader::Evaluation) {
        // Objective gradients are written in full (zeros where the objective does not depend
        // on a variable), so a gradient never keeps what the caller left in it. The starting
        // point is kept.
        asl->i.nlvog = n_var;
        want_xpi0 = 1;
        finished = guarded(asl, [&] { status = fg_read(nl, ASL_return_read_err); });
    } else {
        finished = guarded(asl, [&] { status = qp_read(nl, ASL_return_read_err); });
    }
    err_jmp = nullptr; // the reader leaves it pointing into its own finished call
    if (!finished || status != 0) {
        // The reader closes the file only when it reaches its end.
        std::fclose(nl);
        reason = aboutFile(path, messages.text(readFailure(path, status)));
        return nullptr;
    }
    if (reader == Reader::Evaluation && !complete(asl, path, reason))
        return nullptr;
    return instance;
}

} // namespace

NlModel::NlModel(std::unique_ptr<Instance> fg, std::string stem) : fg_(std::move(fg)), stem_(std::move(stem))
{
    static_assert(sizeof(int) == sizeof(std::int32_t));
    ASL* asl = fg_->asl;
    counts_ = NlCounts{n_var, nbv,   niv,  n_con, n_obj, nlo,   nranges, nlc, nlnc,
                       nlvb,  nlvbi, nlvc, nlvci, nlvo,  nlvoi, lnc,     nzc, nzo};
}

NlModel::~NlModel() = default;

const NlCounts& NlModel::counts() const
{
    return counts_;
}

bool NlModel::validIndex(FunctionKind kind, std::int32_t index) const
{
    ASL* asl = fg_->asl;
    return index >= 0 && index < (kind == FunctionKind::Objective ? n_obj : n_con);
}

double NlModel::varLower(std::int32_t j) const
{
    ASL* asl = fg_->asl;
    return LUv[2 * j];
}

double NlModel::varUpper(std::int32_t j) const
{
    ASL* asl = fg_->asl;
    return LUv[2 * j + 1];
}

double NlModel::conLower(std::int32_t i) const
{
    ASL* asl = fg_->asl;
    return LUrhs[2 * i];
}

double NlModel::conUpper(std::int32_t i) const
{
    ASL* asl = fg_->asl;
    return LUrhs[2 * i + 1];
}

std::vector<double> NlModel::startingPoint() const
{
    ASL* asl = fg_->asl;
    if (!X0)
        return std::vector<double>(static_cast<std::size_t>(n_var), 0.0);
    return std::vector<double>(X0, X0 + n_var);
}

bool NlModel::maximizes(std::int32_t objective) const
{
    ASL* asl = fg_->asl;
    return objtype[objective] != 0;
}

std::int32_t NlModel::gradientSize(FunctionKind kind, std::int32_t index) const
{
    if (!validIndex(kind, index))
        return -1;
    ASL* asl = fg_->asl;
    std::int32_t n = 0;
    if (kind == FunctionKind::Objective)
        for (ograd* g = Ograd[index]; g; g = g->next)
            ++n;
    else
        for (cgrad* g = Cgrad[index]; g; g = g->next)
            ++n;
    return n;
}

std::int32_t NlModel::gradient(FunctionKind kind, std::int32_t index, GradientTerm* terms,
                               std::int32_t capacity) const
{
    if (!validIndex(kind, index))
        return -1;
    ASL* asl = fg_->asl;
    std::int32_t n = 0;
    if (kind == FunctionKind::Objective)
        for (ograd* g = Ograd[index]; g && n < capacity; g = g->next)
            terms[n++] = GradientTerm{g->varno, g->coef};
    else
        for (cgrad* g = Cgrad[index]; g && n < capacity; g = g->next)
            terms[n++] = GradientTerm{g->varno, g->coef};
    return n;
}

std::int64_t NlModel::quadraticNonzeros(FunctionKind kind, std::int32_t index)
{
    if (!validIndex(kind, index))
        return -1;
    if (!qpTried_) {
        qpTried_ = true;
        std::string ignored;
        qp_ = readInstance(stem_, Reader::Quadratic, ignored);
    }
    if (!qp_)
        return -1;
    ASL* asl = qp_->asl;
    // The check counts the quadratic form's nonzeros; asked for no arrays, it keeps the
    // instance as it is.
    const int co = kind == FunctionKind::Objective ? index : -1 - index;
    fint nonzeros = -1;
    if (!guarded(asl, [&] { nonzeros = nqpcheck(co, nullptr, nullptr, nullptr); }))
        return -1;
    return nonzeros < 0 ? -1 : static_cast<std::int64_t>(nonzeros);
}

void NlModel::endQuadraticChecks()
{
    qp_.reset();
}

namespace {

// After a failed evaluation the library's record of the last point (and of the functions
// evaluated there) may be half updated: make the next evaluation start afresh.
void forgetLastPoint(ASL* asl)
{
    x0kind = ASL_first_x;
    err_jmp = nullptr;
}

} // namespace

bool NlModel::value(FunctionKind kind, std::int32_t index, const double* x, double& result)
{
    if (!validIndex(kind, index))
        return false;
    ASL* asl = fg_->asl;
    real* point = const_cast<real*>(x); // the library reads the point only
    fint errors = 0;
    double v = 0;
    const bool finished = guarded(asl, [&] {
        v = kind == FunctionKind::Objective ? objval(index, point, &errors) : conival(index, point, &errors);
    });
    if (!finished || errors != 0) {
        forgetLastPoint(asl);
        return false;
    }
    result = v;
    return true;
}

bool NlModel::gradientAt(FunctionKind kind, std::int32_t index, const double* x, double* g)
{
    if (!validIndex(kind, index))
        return false;
    ASL* asl = fg_->asl;
    real* point = const_cast<real*>(x);
    fint errors = 0;
    const bool finished = guarded(asl, [&] {
        if (kind == FunctionKind::Objective)
            objgrd(index, point, g, &errors);
        else
            congrd(index, point, g, &errors);
    });
    if (!finished || errors != 0) {
        forgetLastPoint(asl);
        return false;
    }
    return true;
}

} // namespace asl_adapter
