#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The thirteen questions the quiz puts to the puppet, with their answers in the
// puppet's voice and the number of the one true answer. Texts are code page 437.
namespace quiz {

// A text slot of fixed capacity: storing a longer text keeps its first 255 bytes.
class BankText {
 public:
  static constexpr std::size_t Capacity = 255;

  void Store(std::string_view text);
  [[nodiscard]] std::string_view View() const { return {chars_.data(), length_}; }
  [[nodiscard]] bool Empty() const { return length_ == 0; }

 private:
  std::uint8_t length_ = 0;
  std::array<char, Capacity> chars_{};
};

struct QuestionRecord {
  std::array<BankText, 6> Answers;  // slot k holds answer k; an empty slot has no answer
  BankText QuestionText;
  std::uint8_t RightAnswer;  // 1..6
};

inline constexpr int QuestionCount = 13;

// Entry k - 1 is question k.
extern std::array<QuestionRecord, QuestionCount> Questions;

// Fills the bank; called once at program start.
void InitQuestions();

}  // namespace quiz
