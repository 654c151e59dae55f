#include "platform/Backend.h"

#include <cstdlib>

namespace platform {

namespace {
Backend* installed = nullptr;
}

Backend& Backend::Get() {
  if (!installed) std::abort();  // a backend is installed before anything else runs
  return *installed;
}

void Backend::Install(Backend* backend) { installed = backend; }

}  // namespace platform
