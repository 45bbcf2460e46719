// kolt-server: the central store of the workstations' journals.
#include <string>
#include <vector>

#include "ServerMain.h"

int main(int argc, char** argv) {
    return kolt::server::ServerMain::Run(std::vector<std::string>(argv + 1, argv + argc));
}
