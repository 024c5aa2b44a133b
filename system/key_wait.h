#ifndef QUORVEL_SYSTEM_KEY_WAIT_H_
#define QUORVEL_SYSTEM_KEY_WAIT_H_

// Waiting on a terminal or console for a while, or until a key: for a
// program that plays something until the person at it says stop.

class KeyWait {
 public:
  // Where standard input is a terminal or console, its keys reach the
  // program at once and unechoed, Ctrl-C among them (so that stopping
  // leaves the terminal as it was), until the KeyWait is gone.
  KeyWait();
  ~KeyWait();
  KeyWait(const KeyWait&) = delete;
  KeyWait& operator=(const KeyWait&) = delete;

  // Whether keys are watched: standard input is a terminal or console.
  bool watching() const;

  // Waits milliseconds, or less where a key comes first: true for a key
  // (taken, not left for the shell). Without a terminal, only waits.
  bool key_within(int milliseconds);

 private:
  struct Saved;
  Saved* saved_;
};

// Moves the cursor of the terminal or console that standard output is up
// rows lines, to the start of the line; on a terminal by its escape code.
void cursor_up(int rows);

// Hides or shows the cursor there.
void show_cursor(bool shown);

#endif  // QUORVEL_SYSTEM_KEY_WAIT_H_
