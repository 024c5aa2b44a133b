#ifndef QUORVEL_APP_LAST_WORDS_H_
#define QUORVEL_APP_LAST_WORDS_H_

#include "system/guarded_run.h"

// What quorvel says when its run ends by an exception (run_guarded).
extern const LastWords quorvel_last_words;

#endif  // QUORVEL_APP_LAST_WORDS_H_
