#ifndef QUORVEL_FIT_CHART_COMMAND_H_
#define QUORVEL_FIT_CHART_COMMAND_H_

#include <string>
#include <vector>

// quorvel-fit --chart FOLDER: the chart's pages as sprites in the folder,
// chart-1.spr to chart-4.spr (a glyph each) and chart-all.spr, written
// over pages that are there only where force is set. Returns 0, or the
// exit status after the line.
int write_chart(const std::string& folder, bool force);

// quorvel-fit --read-chart SCREENSHOT... TABLE: the looks the screenshots
// show, as a looks table (cells/looks_table.h) at table, written over a
// file that is there only where force is set. Returns 0, or the exit
// status after the line.
int write_looks_table(const std::vector<std::string>& screenshots,
                      const std::string& table, bool force);

#endif  // QUORVEL_FIT_CHART_COMMAND_H_
