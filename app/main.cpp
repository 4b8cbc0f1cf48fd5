#include "engine/io/Log.h"

int main() {
  engine::Log::Info("Lumoria");
  return 0;
}
