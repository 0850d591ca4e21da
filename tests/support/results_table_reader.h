// Reads a results table back as a spreadsheet would: lines of tab-separated cells, blocks
// separated by an empty line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/control/program_state.h"

namespace vumo::testing {

struct CounterRow {
  std::string caption;
  std::int64_t left = 0, right = 0;
};

struct ReadResults {
  std::map<std::string, std::string> conditions;  // caption → value cell
  std::vector<std::string> counterHeader;         // a caption, then one per view
  std::vector<CounterRow> counters;                // in the order of the counter columns
  std::vector<std::string> histogramHeader;
  std::vector<std::pair<double, std::int64_t>> histogram;  // bin energy, count
  std::size_t widestLine = 0;  // cells, in the three blocks before the spectra
  // The spectra block: its caption row, then every row after it (the photons, the mean
  // energies, the half-value layers, then the bins), each split into cells.
  std::vector<std::string> spectraHeader;
  std::vector<std::vector<std::string>> spectraRows;

  RunCounters View(std::int64_t CounterRow::*side) const {
    std::int64_t v[5] = {};
    for (std::size_t i = 0; i < counters.size() && i < 5; ++i) v[i] = counters[i].*side;
    return {v[0], v[1], v[2], v[3], v[4]};
  }
};

inline void ExpectSameCounters(const RunCounters& read, const RunCounters& run) {
  EXPECT_EQ(read.incident, run.incident);
  EXPECT_EQ(read.transmittedPrimary, run.transmittedPrimary);
  EXPECT_EQ(read.photoelectric, run.photoelectric);
  EXPECT_EQ(read.coherent, run.coherent);
  EXPECT_EQ(read.incoherent, run.incoherent);
}

inline std::vector<std::string> SplitCells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

inline ReadResults ParseResultsTable(const std::string& text) {
  ReadResults read;
  std::istringstream lines(text);
  std::string line;
  int block = 0;
  bool first = true;  // the first line of a block
  while (std::getline(lines, line)) {
    if (line.empty()) {
      ++block;
      first = true;
      continue;
    }
    const std::vector<std::string> cells = SplitCells(line);
    if (block <= 2) read.widestLine = std::max(read.widestLine, cells.size());
    if (block == 3 && first) {
      read.spectraHeader = cells;
    } else if (block == 3) {
      read.spectraRows.push_back(cells);
    } else if (block == 0) {
      read.conditions[cells.at(0)] = cells.at(1);
    } else if (block == 1 && first) {
      read.counterHeader = cells;
    } else if (block == 1) {
      read.counters.push_back({cells.at(0), std::stoll(cells.at(1)), std::stoll(cells.at(2))});
    } else if (first) {
      read.histogramHeader = cells;
    } else {
      read.histogram.emplace_back(std::stod(cells.at(0)), std::stoll(cells.at(1)));
    }
    first = false;
  }
  return read;
}

}  // namespace vumo::testing
