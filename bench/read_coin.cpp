// One MPS file read by CoinUtils in a process of its own: start, read, end. Exit status 0
// when the file was read without errors.
#include <coin/CoinMessageHandler.hpp>
#include <coin/CoinMpsIO.hpp>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    CoinMpsIO io;
    io.messageHandler()->setLogLevel(0);
    return io.readMps(argv[1], "") == 0 ? 0 : 1;
}
