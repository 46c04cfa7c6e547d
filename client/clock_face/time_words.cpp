#include "client/clock_face/time_words.h"

namespace client {

namespace {

constexpr const char* kHourNames[12] = {"minuit", "une",  "deux", "trois", "quatre", "cinq",
                                        "six",    "sept", "huit", "neuf",  "dix",    "onze"};

// What follows the hour, by five minutes: up to the half hour added to it,
// after it taken from the next one.
constexpr const char* kMinuteWords[12] = {"",
                                          " cinq",
                                          " dix",
                                          " et quart",
                                          " vingt",
                                          " vingt-cinq",
                                          " et demi",
                                          " moins vingt-cinq",
                                          " moins vingt",
                                          " moins le quart",
                                          " moins dix",
                                          " moins cinq"};

struct Writer {
  char* words;
  uint8_t length;
};

void append(Writer& w, const char* text) {
  while (*text != '\0' && w.length + 1 < kTimeWordsSize) w.words[w.length++] = *text++;
  w.words[w.length] = '\0';
}

}  // namespace

uint8_t time_words(uint8_t hour, uint8_t minute, char (&words)[kTimeWordsSize]) {
  const uint8_t step = uint8_t(minute / 5 % 12);
  // The hour that is said: the next one once the minutes count down.
  const uint8_t said = uint8_t((hour + (step > 6 ? 1 : 0)) % 24);
  Writer w{words, 0};
  words[0] = '\0';
  if (said == 12) {
    append(w, "midi");
  } else {
    append(w, kHourNames[said % 12]);
  }
  const bool named = said % 12 == 0;  // midi, minuit
  if (!named) append(w, said % 12 == 1 ? " heure" : " heures");
  append(w, kMinuteWords[step]);
  // "Demie" agrees with "heure"; midi and minuit are masculine.
  if (step == 6 && !named) append(w, "e");
  return w.length;
}

}  // namespace client
