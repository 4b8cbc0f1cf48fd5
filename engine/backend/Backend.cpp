#include "engine/backend/Backend.h"

namespace engine {

namespace {
Backend* g_current = nullptr;
}

Backend* Backend::current() { return g_current; }
void Backend::SetCurrent(Backend* backend) { g_current = backend; }

}  // namespace engine
