#include "speech/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screen::ScreenBox;
using speech::ScreenText;
using Lines = std::vector<std::string>;

constexpr ScreenBox Screen = screen::WholeScreen;
constexpr ScreenBox QuestionArea{100, 100, 630, 450};

// A text of stroked-font height written at (x, y) of the screen.
ScreenBox At(int x, int y, int width = 50) { return {x, y, x + width - 1, y + 20}; }

TEST(ScreenText, LinesGoTopToBottomAndLeftToRightWhateverTheOrderWritten) {
  ScreenText text;
  text.Write(At(20, 459), Screen, "Kies het nummer");
  text.Write(At(102, 100), QuestionArea, "Wie is je vader?");
  text.Write(At(160, 192), QuestionArea, "Ik heb alleen een moeder");
  text.Write(At(140, 192, 15), QuestionArea, "2:");
  text.Write(At(140, 168, 15), QuestionArea, "1:");
  text.Write(At(160, 168), QuestionArea, "Mijn vader leeft niet meer");
  EXPECT_EQ(text.TakeNewLines(), (Lines{"Wie is je vader?", "1: Mijn vader leeft niet meer",
                                        "2: Ik heb alleen een moeder", "Kies het nummer"}));
}

TEST(ScreenText, WhatWasReadIsNotNewAgainButStaysOnTheScreen) {
  ScreenText text;
  text.Write(At(20, 459), Screen, "Kies het nummer");
  EXPECT_EQ(text.TakeNewLines(), Lines{"Kies het nummer"});
  EXPECT_EQ(text.TakeNewLines(), Lines{});
  text.Write(At(102, 100), QuestionArea, "Wie is je vader?");
  EXPECT_EQ(text.TakeNewLines(), Lines{"Wie is je vader?"});
  text.Write(At(120, 120), QuestionArea, "Tot de volgende keer!");
  EXPECT_EQ(text.TakeAllLines(), (Lines{"Wie is je vader?", "Tot de volgende keer!", "Kies het nummer"}));
  EXPECT_EQ(text.TakeNewLines(), Lines{});
}

TEST(ScreenText, AFillTakesAwayEveryTextItReaches) {
  ScreenText text;
  text.Write(At(20, 459), Screen, "Kies het nummer");
  text.Write(At(102, 100), QuestionArea, "Wie is je vader?");
  text.Write(At(160, 168), QuestionArea, "Mijn vader");
  text.Fill({122, 176, 135, 189});  // an answer box, beside its text
  text.Fill({0, 0, 639, 99});       // above the question area
  EXPECT_EQ(text.TakeAllLines(), (Lines{"Wie is je vader?", "Mijn vader", "Kies het nummer"}));
  text.Fill({209, 188, 209, 188});  // the answer's bottom-right corner
  EXPECT_EQ(text.TakeAllLines(), (Lines{"Wie is je vader?", "Kies het nummer"}));
  text.Fill(QuestionArea);
  EXPECT_EQ(text.TakeAllLines(), Lines{"Kies het nummer"});
  text.Fill({0, 450, 639, 479});
  EXPECT_EQ(text.TakeAllLines(), Lines{});
}

TEST(ScreenText, TextBeforeItsViewportsOriginIsAnAsideAndNotKept) {
  ScreenText text;
  text.Write(At(50, 470), QuestionArea, "Tobbel 1.0");
  text.Write(At(120, 80), QuestionArea, "above the area");
  // Full-screen drawing: a tiny viewport at the corner, positions on the whole screen.
  text.Write(At(20, 459), {0, 0, 1, 1}, "Kies het nummer");
  text.Write(At(120, 120), QuestionArea, "");
  EXPECT_EQ(text.TakeAllLines(), Lines{"Kies het nummer"});
}

}  // namespace
