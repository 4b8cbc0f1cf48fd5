/*
 * Feeds short scripts to InputScript::Parse and checks the events filed under each frame number. A
 * line is a frame, a command and its arguments; blank lines and # comments give no event. A line
 * that cannot be read is logged with its number and skipped, and the lines after it still count.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/InputScript.h"
#include "engine/io/Log.h"

using namespace engine;
using T = InputEvent::Type;

TEST(InputScript, ParsesEveryKindOfLine) {
  auto s = InputScript::Parse(
      "# a click and a back key\n"
      "120 down 540 960\n"
      "125 move 500 900\n"
      "130 up\n"
      "\n"
      "200 key Escape\n"
      "210 pause\n"
      "211 resume\n"
      "300 quit\n");
  ASSERT_TRUE(s.EventsAt(120));
  EXPECT_EQ(s.EventsAt(120)->at(0).type, T::PointerDown);
  EXPECT_EQ(s.EventsAt(120)->at(0).position, Vector2(540, 960));
  // "up" without coordinates releases where the pointer last was.
  EXPECT_EQ(s.EventsAt(130)->at(0).type, T::PointerUp);
  EXPECT_EQ(s.EventsAt(130)->at(0).position, Vector2(500, 900));
  // A key tap is held for exactly one frame.
  EXPECT_EQ(s.EventsAt(200)->at(0).type, T::KeyDown);
  EXPECT_EQ(s.EventsAt(200)->at(0).key, Key::Escape);
  EXPECT_EQ(s.EventsAt(201)->at(0).type, T::KeyUp);
  EXPECT_EQ(s.EventsAt(210)->at(0).type, T::Pause);
  EXPECT_EQ(s.EventsAt(211)->at(0).type, T::Resume);
  EXPECT_EQ(s.EventsAt(300)->at(0).type, T::Quit);
  // Seven command lines give eight events, because the key line adds its own KeyUp one frame
  // later.
  EXPECT_EQ(s.size(), 8u);
  EXPECT_EQ(s.EventsAt(121), nullptr);
}

TEST(InputScript, BadLinesAreLoggedAndSkipped) {
  Log::Capture cap;
  // Four lines fail: a frame that is no number, a missing coordinate, an unknown key and an
  // unknown command. Only the last line gives an event.
  auto s = InputScript::Parse("x down 1 2\n5 down 1\n6 key NoSuchKey\n7 jump\n8 down 3 4\n", "t.txt");
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(cap.Count("t.txt line"), 4);
  EXPECT_TRUE(cap.Contains("t.txt line 3: unknown key \"NoSuchKey\""));
}

TEST(InputScript, ClickTakesTheRestOfTheLineAsTheObjectName) {
  Log::Capture cap;
  auto s = InputScript::Parse("40 click  Play Button \n41 click\n");
  ASSERT_TRUE(s.EventsAt(40));
  EXPECT_EQ(s.EventsAt(40)->at(0).type, T::Click);
  EXPECT_EQ(s.EventsAt(40)->at(0).text, "Play Button");
  EXPECT_EQ(s.size(), 1u);
  EXPECT_TRUE(cap.Contains("input script line 2: needs the object's name, skipped"));
}

TEST(InputScript, DragTakesANameAndAMoveInPixels) {
  Log::Capture cap;
  // The name may hold spaces and digits, so the move is the last two words. "Deco 12" is one
  // number short, and "up" is not a number.
  auto s = InputScript::Parse("40 drag Map Deco 3 12.5 -8\n41 drag Deco 12\n42 drag Deco up 3\n");
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(cap.Count("needs the object's name and a move in px"), 2);
}
