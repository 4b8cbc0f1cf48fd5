/*
 * Holds the current backend as a plain pointer without owning it, so the backend must outlive its
 * use here.
 */
#include "engine/backend/Backend.h"

#include "engine/render/Screen.h"

namespace engine {

namespace {
Backend* g_current = nullptr;
}

Backend* Backend::current() { return g_current; }
void Backend::SetCurrent(Backend* backend) { g_current = backend; }
void Backend::SetWindowSize(int width, int height) { Screen::SetSize(width, height); }

}  // namespace engine
