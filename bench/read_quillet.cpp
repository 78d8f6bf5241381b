// One MPS file read by Quillet in a process of its own, as a program that uses the library
// meets it: start, read, end. Exit status 0 when the file was read.
#include "bench/QuietPrompts.h"
#include "lpmodel/LPModel.h"

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    QuietPrompts quiet;
    quillet::LPModel m;
    m.put_strMPSFile(argv[1]);
    m.StartFileReding();
    return m.ReadMPSFileErr() == -1 ? 0 : 1;
}
