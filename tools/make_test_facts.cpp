// Writes what the web page's tests know of the game, from the tests' own account of it
// (tests/support/game_facts.h), as JSON, so that the page's tests hold no copy of it:
//
//   make_test_facts <file>   the right answers in turn, the screen pixel at the centre of
//                            each answer row's box (rows 1-6), and each question's text
//                            and its answers'

#include <cstdio>
#include <fstream>
#include <string>

#include "support/game_facts.h"
#include "tools/json_string.h"

namespace {

std::string Point(int x, int y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

std::string QuestionsJson() {
  std::string json;
  for (const support::QuestionTexts& texts : support::AllQuestionTexts()) {
    std::string answers;
    for (const std::string& answer : texts.answers) {
      answers += (answers.empty() ? "" : ", ") + tools::JsonString(answer);
    }
    json += std::string(json.empty() ? "" : ",\n") + "    {\"question\": " + tools::JsonString(texts.question) +
            ", \"answers\": [" + answers + "]}";
  }
  return json;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_test_facts <file>\n");
    return 2;
  }
  std::string answers;
  for (const int row : support::RightAnswers()) {
    answers += (answers.empty() ? "" : ", ") + std::to_string(row);
  }
  std::string boxes;
  for (int row = 1; row <= 6; ++row) {
    boxes += (row == 1 ? "" : ", ") + Point(support::BoxCentreX, support::BoxCentreY(row));
  }
  std::ofstream file(argv[1]);
  file << "{\n  \"rightAnswers\": [" << answers << "],\n  \"boxCentres\": [" << boxes << "],\n  \"questions\": [\n"
       << QuestionsJson() << "\n  ]\n}\n";
  if (!file.flush()) {
    std::fprintf(stderr, "make_test_facts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
