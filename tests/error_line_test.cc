#include "system/error_line.h"

#include <gtest/gtest.h>

#include "app/lines.h"

#if defined(_WIN32)

// What a console is given for a name outside every code page it may have.
TEST(ErrorLine, GoesToAConsoleInUtf16) {
  set_error_line_prefix(quorvel_prefix);
  EXPECT_EQ(console_error_line(u8"спрайт.bmp is not a bitmap."),
            std::wstring(L"Quorvel.exe ERROR: \u0441\u043f\u0440\u0430\u0439"
                         L"\u0442.bmp is not a bitmap.\r\n"));
}

#endif
