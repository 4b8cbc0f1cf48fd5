#pragma once
// Core tests start and end on an empty world at frame 0.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/io/Log.h"

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::App::Reset();
  }
  void TearDown() override { engine::App::Reset(); }
};
