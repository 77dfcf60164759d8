/*
 * Fills the table of questions, answers and right answers that the quiz works from. Questions
 * holds only empty records until InitQuestions runs, so that call has to come before any reading.
 * It resets the table and passes each question to StoreQuestion, which copies the texts into the
 * record through BankText::Store.
 */
#include "quiz/question_bank.h"

#include <algorithm>
#include <initializer_list>

namespace quiz {

std::array<QuestionRecord, QuestionCount> Questions{};

// Text beyond Capacity is cut off without notice. Bytes after length_ keep what an earlier, longer
// text left there, so only the first length_ characters count.
void BankText::Store(std::string_view text) {
  length_ = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
  std::copy_n(text.begin(), length_, chars_.begin());
}

namespace {

// Question numbers and right answers count from 1, array slots from 0: question 1 goes to
// Questions[0], and its right answer 3 is the text in Answers[2]. The number must lie within 1 to
// QuestionCount, and the answers must not outnumber the slots; question 8 needs six.
void StoreQuestion(int number, std::string_view question, std::initializer_list<std::string_view> answers,
                   std::uint8_t rightAnswer) {
  QuestionRecord& record = Questions[static_cast<std::size_t>(number - 1)];
  record.QuestionText.Store(question);
  std::size_t slot = 0;
  for (const std::string_view answer : answers) {
    record.Answers[slot++].Store(answer);
  }
  record.RightAnswer = rightAnswer;
}

}  // namespace

void InitQuestions() {
  // Questions differ in their number of answers, and StoreQuestion writes only the slots it has
  // texts for. The reset leaves the others empty, such as those after the second answer of
  // question 6, also when this runs again.
  Questions = {};
  StoreQuestion(1, "Wie is je vader?",
                {"Mijn vader leeft niet meer", "Ik heb alleen een moeder", "Mijn vader heet Geppetto"}, 3);
  StoreQuestion(2, "Waar ben jij van gemaakt?",
                {"Van goud", "Van pijnhout   (AU !)", "Net als jij: van vlees en bloed"}, 2);
  StoreQuestion(3, "Wat is je engste avontuur geweest?",
                {"Ik ben uit een vliegtuig gevallen", "Ik ben opgegeten door de haai", "Ik ben jou tegengekomen",
                 "Ik werd achterna gezeten door 'n wolf"},
                2);
  StoreQuestion(4, "Wanneer wordt je neus langer?",
                {"Nooit,want ik jok nooit!", "Als ik er aan trek", "Als ik verkouden ben", "Als ik jok"}, 4);
  StoreQuestion(5, "Wie is de blauwe fee?",
                {"De baas van het poppentheater", "Die bestaat niet", "Een lieve fee met blauwe haren,die me helpt",
                 "Een rode draak"},
                3);
  StoreQuestion(6, "Heb je weleens een draak ontmoet?", {"JA ! Eng!!!", "Nee. Gelukkig niet"}, 2);
  // "\212" (0x8A) is the e with a grave accent of code page 437.
  StoreQuestion(7, "Vind jij het leuk op school?",
                {"Nee", "Soms", "Ja: er zijn \212chte jongens om mee te spelen",
                 "Ja,want mijn vriendinnetje zit naast me", "Alleen gymnastiek vind ik leuk"},
                3);
  StoreQuestion(8, "Wie is je beste vriendje?",
                {"Jij bent m'n beste vriendje", "Bonestaak", "Meneer Vuurvreter", "Harlekijn", "Baas Kers",
                 "Ik heb geen vriendje"},
                2);
  StoreQuestion(9, "Welke taal spreek jij?",
                {"Houten poppen praten niet", "Italiano", "Nederlands", "Alle talen van de wereld (goed he?!)"}, 2);
  StoreQuestion(10, "Heb je ook een moeder?",
                {"Ja", "De blauwe fee is een soort mama voor me", "Nee", "Ik heb er twee"}, 2);
  StoreQuestion(11, "Wie is Japie Krekel?",
                {"Een voetballer", "M'n geweten", "Mijn kat", "Mijn bet-over-over-groot-opa"}, 2);
  StoreQuestion(12, "Wil jij graag een echt jongetje worden?",
                {"Nou,liever een meisje!", "Helemaal niet!", "JAAAAAAHH !!!"}, 3);
  StoreQuestion(13, "Heb jij weleens expres gejokt?",
                {"Ja om mijn vader te redden", "Ik jok toch nooit!", "Ik jok alleen per ongeluk"}, 1);
}

}  // namespace quiz
