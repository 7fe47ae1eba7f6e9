// What the topic sources of the main window (UMainForm*.cpp) share: the grid's request
// for an interval, the interval fields' numbers, the label of the highest StrRef and
// the selection of an entry's row. Defined in UMainForm.cpp.
#pragma once

#include <cstdint>

class QLabel;
class QLineEdit;

namespace platform {
class StringGrid;
}

namespace sorlith {

inline constexpr char kIntervalMessage[] =
    "Please specify a StrRef interval of strings to display. Bigger interval uses more memory "
    "and time.";

// An interval field's whole number. A field that holds none raises the run-time's
// conversion error, which ends the command in the default error box.
int32_t NumberIn(const QLineEdit& field);
void SetNumber(QLineEdit& field, int64_t value);

// For an interval that a change ends at `stop`: pulls the start field up to at most 1000
// below `stop` (never below 0), and down to it when it lies above `stop`. Computed
// signed, so an empty table, a start typed beyond the stop or a negative start (pasted)
// gives a valid interval.
void NarrowStartTo(QLineEdit& edStart, int64_t stop);

// "(<last> max.)", the highest StrRef beside the interval fields.
void SetMaxLabel(QLabel& lblMax, int64_t last);

// Makes the first grid row whose StrRef cell is `strRef` the current row; false when no
// row shows it.
bool SelectStrRefRow(platform::StringGrid& grid, int64_t strRef);

}  // namespace sorlith
