/*
 * Carries out the two chart commands: one writes the chart's pages as sprite files, the other
 * turns screenshots of them into a looks table. Both ask may_replace before writing a file, and
 * stop at the first failure, printing its line.
 */
#include "fit/chart_command.h"

#include <filesystem>
#include <system_error>

#include "cells/looks_table.h"
#include "cells/sprite_bytes.h"
#include "fit/chart.h"
#include "fit/chart_reader.h"
#include "fit/lines.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/output_file.h"

namespace fs = std::filesystem;

int write_chart(const std::string& folder, bool force) {
  std::error_code error;
  // The error_code overload does not throw, so a path that cannot be examined fails here like one
  // that is no folder.
  if (!fs::is_directory(fs::u8path(folder), error)) {
    return print_failure(fill_line(line_chart_folder, folder), exit_failure);
  }
  const std::string into =
      folder.empty() || folder.back() == '/' || folder.back() == '\\'
          ? folder
          : folder + "/";
  // Pages are checked and written one at a time, so a failure on page 3 leaves pages 1 and 2
  // written.
  for (int page = 1; page <= chart_pages; ++page) {
    const std::string name =
        into + "chart-" +
        (page == chart_all_page ? std::string("all") : std::to_string(page)) +
        ".spr";
    std::string err;
    int status = may_replace(name.c_str(), force, &err);
    if (status != exit_success) return print_failure(err, status);
    const std::vector<unsigned char> file = sprite_file_bytes(chart_page(page));
    status = write_file(name.c_str(), file.data(), file.size(), &err);
    if (status != exit_success) return print_failure(err, status);
  }
  return exit_success;
}

int write_looks_table(const std::vector<std::string>& screenshots,
                      const std::string& table, bool force) {
  std::string err;
  // Asked before the screenshots are read, so a refusal comes without that work.
  int status = may_replace(table.c_str(), force, &err);
  if (status != exit_success) return print_failure(err, status);
  ChartReading reading;
  status = read_chart(screenshots, &reading, &err);
  if (status != exit_success) return print_failure(err, status);
  // Printed before the table is written, so these lines appear even if the write fails.
  for (const std::string& line : reading.modelled) print_line(line.c_str());
  const std::string text =
      looks_table_text(reading.colours, reading.looks, reading.from);
  status = write_file(table.c_str(),
                      reinterpret_cast<const unsigned char*>(text.data()),
                      text.size(), &err);
  return status == exit_success ? status : print_failure(err, status);
}
