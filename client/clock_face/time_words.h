// A time of day as a child says it in French: "trois heures et quart",
// "midi", "sept heures moins le quart", "dix heures et demie". The words
// are plain letters of the MO5 text, which none of them needs an accent for.
#pragma once

#include <cstdint>

namespace client {

// The longest words, "minuit moins vingt-cinq" or "une heure moins
// vingt-cinq", and their zero byte fit in this many bytes.
constexpr uint8_t kTimeWordsSize = 32;

// The words of `hour` (0..23) and `minute` (a multiple of 5, 0..55), with
// their zero byte, into `words`: past the half hour the time counts down
// to the next hour ("moins"); 0 is "minuit" and 12 "midi", which take
// "et demi" and no "heure(s)"; the other hours are told on a twelve-hour
// clock, 15 as "trois heures". Returns the length.
uint8_t time_words(uint8_t hour, uint8_t minute, char (&words)[kTimeWordsSize]);

}  // namespace client
