/*
 * Checks the texts and right answers that InitQuestions puts into the shared Questions table, and
 * how BankText limits what it stores. The fixture fills the table before each of its tests, which
 * then read it through Answer or directly. The BankText test needs no table.
 */
#include "quiz/question_bank.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quiz::Questions;

class QuestionBankTest : public testing::Test {
 protected:
  QuestionBankTest() { quiz::InitQuestions(); }

  // Question and slot count from 1, as in the quiz, while the arrays count from 0. The view points
  // into Questions, so it does not outlive a change of the table.
  static std::string_view Answer(int question, int slot) {
    return Questions[static_cast<std::size_t>(question - 1)].Answers[static_cast<std::size_t>(slot - 1)].View();
  }
};

TEST_F(QuestionBankTest, EveryQuestionHasItsAnswersInTheFirstSlotsAndATrueOneAmongThem) {
  const std::array<int, 13> answerCounts = {3, 3, 4, 4, 4, 2, 5, 6, 4, 4, 4, 3, 3};
  const std::array<int, 13> rightAnswers = {3, 2, 2, 4, 3, 2, 3, 2, 2, 2, 2, 3, 1};
  std::size_t longestAnswer = 0;
  std::size_t longestQuestion = 0;
  int answers = 0;
  for (int q = 1; q <= 13; ++q) {
    const quiz::QuestionRecord& record = Questions[static_cast<std::size_t>(q - 1)];
    const int n = answerCounts[static_cast<std::size_t>(q - 1)];
    EXPECT_FALSE(record.QuestionText.Empty()) << q;
    longestQuestion = std::max(longestQuestion, record.QuestionText.View().size());
    for (int slot = 1; slot <= 6; ++slot) {
      // Filled slots must come first without a gap: with three answers, slots 1 to 3 hold text and
      // 4 to 6 are empty.
      EXPECT_EQ(Answer(q, slot).empty(), slot > n) << "question " << q << " slot " << slot;
      longestAnswer = std::max(longestAnswer, Answer(q, slot).size());
      answers += Answer(q, slot).empty() ? 0 : 1;
    }
    EXPECT_EQ(record.RightAnswer, rightAnswers[static_cast<std::size_t>(q - 1)]) << q;
  }
  EXPECT_EQ(answers, 49);
  EXPECT_EQ(longestAnswer, 43U);
  EXPECT_EQ(longestQuestion, 39U);
}

TEST_F(QuestionBankTest, TextsAreStoredExactlyAsWritten) {
  EXPECT_EQ(Questions[0].QuestionText.View(), "Wie is je vader?");
  EXPECT_EQ(Answer(1, 3), "Mijn vader heet Geppetto");
  EXPECT_EQ(Answer(2, 2), "Van pijnhout   (AU !)");
  EXPECT_EQ(Answer(4, 1), "Nooit,want ik jok nooit!");
  EXPECT_EQ(Answer(6, 1), "JA ! Eng!!!");
  EXPECT_EQ(Answer(12, 3), "JAAAAAAHH !!!");
  EXPECT_EQ(Answer(7, 1), "Nee");
  EXPECT_EQ(Answer(10, 3), "Nee");
  EXPECT_EQ(Answer(13, 1), "Ja om mijn vader te redden");
  const std::string_view eGrave = Answer(7, 3);
  EXPECT_EQ(eGrave.size(), 42U);
  // One byte in code page 437 stands for the "è". The literal is split because the "c" after \x8A
  // would otherwise be read as another hex digit.
  EXPECT_EQ(eGrave.substr(12, 5),
            "\x8A"
            "chte");
  EXPECT_EQ(eGrave.find('\x8A'), 12U);
}

TEST(BankText, KeepsTheFirst255Bytes) {
  quiz::BankText text;
  // Of 301 bytes the last 46 are dropped, the "b" among them.
  text.Store(std::string(300, 'a') + "b");
  EXPECT_EQ(text.View(), std::string(255, 'a'));
  // Storing replaces the old text, so nothing of the 255 bytes may remain.
  text.Store("");
  EXPECT_TRUE(text.Empty());
}

}  // namespace
