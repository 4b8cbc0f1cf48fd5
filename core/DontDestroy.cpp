/*
 * Passes the component's own game object to engine::DontDestroyOnLoad in Start.
 */
#include "core/DontDestroy.h"

void DontDestroy::Start() { engine::DontDestroyOnLoad(gameObject()); }
