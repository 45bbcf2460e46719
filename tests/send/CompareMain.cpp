// kolt_send_compare LOCAL EXPORT [--any]: exit 0 when the server's export
// holds exactly the examinations of the results folder LOCAL (with --any:
// at least them), else each difference on stderr and exit 1.

#include <cstdio>
#include <cstring>

#include "ServerCopy.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: kolt_send_compare LOCAL EXPORT [--any]\n", stderr);
        return 2;
    }
    const bool onlyThese = !(argc > 3 && std::strcmp(argv[3], "--any") == 0);
    const auto differences = kolt::send::testing::CompareWithExport(argv[1], argv[2], onlyThese);
    for (const std::string& difference : differences) std::fprintf(stderr, "%s\n", difference.c_str());
    return differences.empty() ? 0 : 1;
}
