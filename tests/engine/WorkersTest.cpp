#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/App.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/Workers.h"

using namespace engine;
using namespace engine::sdk;

// A notice still on its way when the player quits is delivered before the run ends.
TEST(Workers, TheQuittingFrameJoinsThem) {
  App::Reset();
  Workers::JoinAtQuit();
  std::atomic<bool> release{false}, delivered{false};
  Workers::Run([&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    delivered = true;
  });
  App::RunFrame();
  EXPECT_FALSE(delivered.load());
  release = true;
  Application::Quit();
  App::RunFrame();
  EXPECT_TRUE(delivered.load());
  EXPECT_EQ(Workers::running(), 0);
  App::Reset();
}
