#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/code_page_437.h"
#include "pictures/picture_set.h"
#include "pictures/question_area.h"
#include "quiz/answer_rows.h"
#include "quiz/question_bank.h"

// What the tests know of the game, each fact in one place and taken from the program's
// own constants, for the test machine's tests, the window's and (written out by
// make_test_facts) the page's. The question bank's own test keeps its table of right
// answers as the oracle these are checked against.
namespace support {

// The row of each question's right answer, in turn, as the question bank holds it.
inline std::array<int, quiz::QuestionCount> RightAnswers() {
  quiz::InitQuestions();
  std::array<int, quiz::QuestionCount> rows{};
  for (std::size_t q = 0; q < rows.size(); ++q) {
    rows[q] = quiz::Questions[q].RightAnswer;
  }
  return rows;
}

// How many answers each question has, in turn.
inline std::array<int, quiz::QuestionCount> AnswerCounts() {
  quiz::InitQuestions();
  std::array<int, quiz::QuestionCount> counts{};
  for (std::size_t q = 0; q < counts.size(); ++q) {
    for (const quiz::BankText& answer : quiz::Questions[q].Answers) {
      counts[q] += answer.Empty() ? 0 : 1;
    }
  }
  return counts;
}

// Each question's text and its answers' (empty slots left out), in UTF-8, in turn.
struct QuestionTexts {
  std::string question;
  std::vector<std::string> answers;
};
inline std::vector<QuestionTexts> AllQuestionTexts() {
  quiz::InitQuestions();
  std::vector<QuestionTexts> texts;
  for (const quiz::QuestionRecord& record : quiz::Questions) {
    QuestionTexts& question = texts.emplace_back();
    question.question = encoding::Utf8FromCodePage437(record.QuestionText.View());
    for (const quiz::BankText& answer : record.Answers) {
      if (!answer.Empty()) {
        question.answers.push_back(encoding::Utf8FromCodePage437(answer.View()));
      }
    }
  }
  return texts;
}

// The right answers as the player types them, question `first` (0-12) on.
inline std::string RightAnswerDigits(std::size_t first = 0) {
  std::string digits;
  const std::array<int, quiz::QuestionCount> rows = RightAnswers();
  for (std::size_t q = first; q < rows.size(); ++q) {
    digits += static_cast<char>('0' + rows[q]);
  }
  return digits;
}

// Screen pixels of answer row `row` (1-6). The centre of its answer box, where the lines
// that cross it out meet:
inline constexpr int BoxCentreX = pictures::QuestionAreaLeft + (quiz::BoxLeft + quiz::BoxRight) / 2;
constexpr int BoxCentreY(int row) { return pictures::QuestionAreaTop + (quiz::BoxTop(row) + quiz::BoxBottom(row)) / 2; }
// A pixel inside the box that neither line crosses, which shows the box's fill:
inline constexpr int BoxFillX = pictures::QuestionAreaLeft + quiz::BoxLeft + 8;
constexpr int BoxFillY(int row) { return pictures::QuestionAreaTop + quiz::BoxTop(row) + 1; }
// The middle of the zone beside it that a click answers with the row:
inline constexpr int ClickX = (quiz::ClickZoneLeft + quiz::ClickZoneRight) / 2;
constexpr int ClickY(int row) { return quiz::ClickZoneTop + quiz::RowHeight * row + quiz::RowHeight / 2; }

// The eleven pictures, by their names in the program.
struct NamedPicture {
  std::string_view name;
  std::span<const std::uint8_t> block;
};
inline const std::array<NamedPicture, 11> Pictures = {{
    {"BodyPicture", pictures::BodyPicture},
    {"HeadFrame0", pictures::HeadFrame0},
    {"HeadFrame1", pictures::HeadFrame1},
    {"HeadFrame2", pictures::HeadFrame2},
    {"HeadFrame3", pictures::HeadFrame3},
    {"HeadFrame4", pictures::HeadFrame4},
    {"HeadFrame5", pictures::HeadFrame5},
    {"HeadFrame6", pictures::HeadFrame6},
    {"NoseSegment", pictures::NoseSegment},
    {"LeafyNoseSegment", pictures::LeafyNoseSegment},
    {"BirdPicture", pictures::BirdPicture},
}};

}  // namespace support
