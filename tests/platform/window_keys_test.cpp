/*
 * Checks which bytes the window puts in the keyboard buffer for the keys and text it receives.
 * Send feeds each press to the window as synthetic events, and TakeKeys then reads back the
 * waiting bytes for comparison with the expected ones. The table covers single keys, layouts and
 * keys the window keeps for itself; the tests after it cover Ctrl+Break and a long run of unread
 * keys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dummy_window.h"
#include "support/synthetic_input.h"

namespace {

namespace synthetic = platform::synthetic;
using synthetic::Modifier;
using Codes = std::vector<std::uint8_t>;

// One key as a keyboard sends it: its key-down, then the text it typed, if any.
struct Press {
  // Names the key itself, not what it types: on an AZERTY layout the key "Q" comes with the text
  // "a".
  const char* key;
  Modifier modifier = Modifier::None;
  // Null sends the key-down alone, as for an arrow or a Ctrl combination.
  const char* text = nullptr;
};

struct KeyCase {
  const char* name;
  std::vector<Press> presses;
  // The bytes of all presses together, in order. A key without a character gives two, a 0 and then
  // its scan code, so Up is 0, 0x48; the list is empty when no press may reach the buffer.
  Codes codes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// It makes a failure show the case's name instead of raw bytes.
void PrintTo(const KeyCase& keyCase, std::ostream* out) { *out << keyCase.name; }

void Send(const Press& press) {
  synthetic::KeyDown(press.key, press.modifier);
  if (press.text != nullptr) {
    synthetic::Text(press.text);
  }
}

using WindowKeyboard = support::DummyWindowTest;

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class WindowKeys : public support::DummyWindowTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeys, PutTheirCodesInTheKeyboardBuffer) {
  // All presses go out before the first read, so the pairing of a key with its text must also hold
  // when several wait together.
  for (const Press& press : GetParam().presses) {
    Send(press);
  }
  EXPECT_EQ(TakeKeys(), GetParam().codes);
}

// A plain press in the number row gives its digit whatever the text: "2" with "é" gives '2'. With
// Shift or AltGr the text counts, and on a letter key "é" gives 0x82. A key with a code of its own
// hides the text that comes with it, so Tab with "\t" gives a single 9, but the text of the next
// key is kept. The case names become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    testing::Values(
        KeyCase{"ControlKeys", {{"Escape"}, {"Return"}, {"Keypad Enter"}, {"Backspace"}, {"Tab"}}, {27, 13, 13, 8, 9}},
        KeyCase{"Arrows", {{"Up"}, {"Down"}, {"Left"}, {"Right"}}, {0, 0x48, 0, 0x50, 0, 0x4B, 0, 0x4D}},
        KeyCase{"EditingKeys",
                {{"Home"}, {"End"}, {"PageUp"}, {"PageDown"}, {"Insert"}, {"Delete"}},
                {0, 0x47, 0, 0x4F, 0, 0x49, 0, 0x51, 0, 0x52, 0, 0x53}},
        KeyCase{"FunctionKeys",
                {{"F1"}, {"F3"}, {"F4"}, {"F5"}, {"F6"}, {"F7"}, {"F8"}, {"F9"}, {"F12"}},
                {0, 0x3B, 0, 0x3D, 0, 0x3E, 0, 0x3F, 0, 0x40, 0, 0x41, 0, 0x42, 0, 0x43, 0, 0x86}},
        KeyCase{"DigitsFromRowAndKeypad",
                {{"1", Modifier::None, "1"}, {"Keypad 7", Modifier::None, "7"}, {"0", Modifier::None, "0"}},
                {'1', '7', '0'}},
        // Belgian AZERTY: the number row types "&", "é", ... and the digits with Shift.
        KeyCase{"TheNumberRowAnswersWithItsDigitsOnAnyLayout",
                {{"1", Modifier::None, "&"},
                 {"2", Modifier::None, "é"},
                 {"3", Modifier::None, "\""},
                 {"4", Modifier::None, "'"},
                 {"5", Modifier::None, "("},
                 {"6", Modifier::None, "§"},
                 {"7", Modifier::None, "è"},
                 {"8", Modifier::None, "!"},
                 {"9", Modifier::None, "ç"},
                 {"0", Modifier::None, "à"}},
                {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'}},
        KeyCase{"ShiftAltGrAndTheKeypadKeepWhatTheLayoutTypes",
                {{"3", Modifier::Shift, "3"},
                 {"2", Modifier::AltGr, "@"},
                 {"Keypad 4", Modifier::None, "4"},
                 {"A", Modifier::None, "q"},
                 {"1", Modifier::Ctrl}},
                {'3', '@', '4', 'q'}},
        KeyCase{"TextFollowsTheLayoutAndShift",
                {{"A", Modifier::Shift, "A"}, {"1", Modifier::Shift, "!"}, {"Q", Modifier::None, "a"}},
                {'A', '!', 'a'}},
        KeyCase{"AccentedTextInCodePage437", {{"E", Modifier::None, "é"}, {"E", Modifier::None, "è"}}, {0x82, 0x8A}},
        KeyCase{"TextWithoutACodeIsDropped", {{"E", Modifier::None, "€"}, {"B", Modifier::None, "b"}}, {'b'}},
        KeyCase{"AKeyWithACodeDropsItsText",
                {{"Tab", Modifier::None, "\t"}, {"Return", Modifier::None, "\r"}, {"Up", Modifier::None, "8"}},
                {9, 13, 0, 0x48}},
        KeyCase{"TextAfterAKeyWithACodeIsKept", {{"Up"}, {"A", Modifier::None, "a"}}, {0, 0x48, 'a'}},
        KeyCase{"FullScreenAndFitKeysAreTakenByTheWindow",
                {{"F11"}, {"Return", Modifier::Alt}, {"Keypad Enter", Modifier::Alt}, {"F10"}},
                {}},
        KeyCase{"ReadingAloudKeyIsTakenByTheWindow",
                {{"1", Modifier::None, "1"}, {"F2"}, {"2", Modifier::None, "2"}, {"F2"}, {"3", Modifier::None, "3"}},
                {'1', '2', '3'}},
        KeyCase{"PauseAndCtrlLettersGiveNothing", {{"Pause"}, {"C", Modifier::Ctrl}}, {}},
        KeyCase{"AutorepeatRepeats",
                {{"Down"}, {"Down"}, {"5", Modifier::None, "5"}, {"5", Modifier::None, "5"}},
                {0, 0x50, 0, 0x50, '5', '5'}}),
    [](const testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(WindowKeyboard, CtrlBreakEndsTheProgramAtTheNextKeyboardReadWith255) {
  Send({"9", Modifier::None, "9"});
  // Sent outside the try block: the press itself must not throw, only the read that follows. The 9
  // already waiting does not hold off the end.
  Send({"Pause", Modifier::Ctrl});
  try {
    TakeKeys();
    FAIL() << "the keyboard read went on after Ctrl+Break";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
}

// 1,000 arrows of two bytes and 2,000 digits of one make 4,000 bytes. Mixing the lengths makes a
// lost or swapped byte show up in the comparison.
TEST_F(WindowKeyboard, KeysTypedFasterThanReadWaitInOrder) {
  Codes expected;
  for (int i = 0; i < 3000; ++i) {
    if (i % 3 == 0) {
      Send({"Left"});
      expected.insert(expected.end(), {0, 0x4B});
    } else {
      // Press keeps bare pointers, so this string has to outlive the call to Send.
      const std::string digit(1, static_cast<char>('0' + i % 10));
      Send({digit.c_str(), Modifier::None, digit.c_str()});
      expected.push_back(static_cast<std::uint8_t>(digit[0]));
    }
  }
  EXPECT_EQ(TakeKeys(), expected);
}

}  // namespace
