// A terminal stays open when a program ends: there is nothing to wait for.

#include "system/console_window.h"

void wait_if_window_closes() {}
