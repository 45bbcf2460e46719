#include "FindingSteps.h"
namespace kolt::test {
std::vector<Step> FailingFolderSteps(bool) { return {}; }
}
