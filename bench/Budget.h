// A benchmark's figure beside its budget: what a user may meet on the build machine. A
// later change that takes a figure over its budget is a regression; a figure within it
// is not a reason to make it faster.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

namespace bench {

struct Budget {
  const char* name;  // the counter of the figure; "<name>_budget" holds the budget
  double figure;
  double limit;  // the most the figure may be, in the figure's unit
};

// Reports each figure and its budget as counters, and labels the benchmark with what
// was measured (`measured`) and, per figure, "within budget" or "OVER BUDGET".
inline void ReportBudgets(benchmark::State& state, const std::string& measured,
                          std::initializer_list<Budget> budgets) {
  std::string label = measured;
  for (const Budget& budget : budgets) {
    state.counters[budget.name] = budget.figure;
    state.counters[std::string(budget.name) + "_budget"] = budget.limit;
    label += std::string("; ") + budget.name +
             (budget.figure <= budget.limit ? " within budget" : " OVER BUDGET");
  }
  state.SetLabel(label);
}

}  // namespace bench
