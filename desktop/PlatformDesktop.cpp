#include "PlatformDesktop.h"

#include "NullDesktop.h"

namespace kolt {

std::unique_ptr<KioskDesktop> CreatePlatformDesktop() { return std::make_unique<NullDesktop>(); }

}  // namespace kolt
