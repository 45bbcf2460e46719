#include "FindingSteps.h"
namespace kolt::test {
std::vector<Step> DateFieldSteps(bool) { return {}; }
}
