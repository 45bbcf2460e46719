#pragma once
// The desktop the program acts on: the platform's own where there is one to
// act on, the null desktop elsewhere.

#include <memory>

#include "KioskDesktop.h"

namespace kolt {

std::unique_ptr<KioskDesktop> CreatePlatformDesktop();

}  // namespace kolt
