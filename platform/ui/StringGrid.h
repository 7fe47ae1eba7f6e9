// A grid of text cells addressed by column and row, as the forms use it: a number of
// columns and rows, optional fixed first row (shown as the header) and fixed first
// column, a current row that always exists while the grid has a non-fixed row, and
// contents held by the grid itself. Cells hold single-byte texts.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Rows of text cells packed for a StringGrid: the bytes of every cell in one string and
// a (begin, size) span per cell, row by row, ColCount() spans to a row. A caller builds
// the rows by appending cells in order and hands them to the grid in one move
// (StringGrid::SetRows), so that a list of many rows costs a few allocations, not one
// per cell. The grid keeps its own cells the same way.
class GridRows {
 public:
  explicit GridRows(int colCount = 1);

  int ColCount() const { return FColCount; }
  // Rows begun so far.
  int RowCount() const;
  // Room for `rows` rows of `bytes` bytes in all, so that rows of a known size are
  // added without moving the ones before.
  void Reserve(size_t rows, size_t bytes);
  // No rows; the memory is kept for the rows to come.
  void Clear();

  // Building, cell after cell (the next row after the last column): Append adds bytes to
  // the cell being written, EndCell closes it.
  void Append(std::string_view bytes) { FBytes.append(bytes); }
  void EndCell() {
    FSpans.push_back({FCellBegin, FBytes.size() - FCellBegin});
    FLive += FSpans.back().Size;
    FCellBegin = FBytes.size();
  }
  void AddCell(std::string_view text) {
    Append(text);
    EndCell();
  }
  // One whole row: cells past ColCount() are dropped, missing ones are empty.
  void AddRow(std::initializer_list<std::string_view> cells);

  // A view of the cell's bytes, valid until these rows next change; empty outside them.
  std::string_view Cell(int col, int row) const;
  void SetCell(int col, int row, std::string_view text);
  // New rows are empty; the count is never less than 0.
  void SetRowCount(int count);
  // Cells of removed columns are dropped, added columns are empty.
  void SetColCount(int count);
  void RemoveRow(int row);
  void ClearRow(int row);

 private:
  // A cell's bytes in FBytes.
  struct Span {
    size_t Begin = 0;
    size_t Size = 0;
  };
  using Spans = std::vector<Span>;

  Span* SpanAt(int col, int row);
  void Forget(const Span& span) { FLive -= span.Size; }
  // Cells are overwritten by appending; once the bytes no cell uses outgrow the used
  // ones, the used ones are copied together (the memory stays for later cells).
  void CompactIfWasteful();

  int FColCount;
  std::string FBytes;
  Spans FSpans;
  // The bytes of FBytes the spans use; the rest is garbage or the cell being written.
  size_t FLive = 0;
  size_t FCellBegin = 0;
};

// The keyboard rule of every grid of both programs: Tab and Shift+Tab leave it for the
// next or previous control and never move its selection; the arrows move within it.
// Every StringGrid keeps it; another item view that shows a grid asks for it here.
void UseGridKeys(QAbstractItemView& grid);

class StringGridModel;

class StringGrid : public QTableView {
  Q_OBJECT

 public:
  explicit StringGrid(QWidget* parent = nullptr);
  ~StringGrid() override;

  int ColCount() const;
  void SetColCount(int count);
  int RowCount() const;
  void SetRowCount(int count);
  // 0 or 1 each.
  int FixedRows() const;
  void SetFixedRows(int count);
  int FixedCols() const;
  void SetFixedCols(int count);

  // An empty text for a cell outside the grid. The view is valid until the grid next
  // changes: copy it before changing any cell (a text can be handed straight back to
  // SetCell, though).
  std::string_view Cell(int col, int row) const;
  void SetCell(int col, int row, std::string_view text);
  // Replaces every cell at once: rows[row][col]; the column count stays (rows are
  // repacked to it when theirs differs). At least one row remains.
  void SetRows(GridRows rows);
  void SetRows(const std::vector<std::vector<std::string>>& rows);
  // Leaves the grid with one empty row and hands over its rows emptied, with their
  // memory: a caller that fills the grid anew builds its rows in them (and the grid
  // does not free one list of rows only to allocate the next).
  GridRows TakeRows();

  // The first non-fixed row from `from` on whose cell in `col` equals `text` (exactly,
  // or without regard to ASCII case); -1 when there is none.
  int FindRow(int col, std::string_view text, bool ignoreCase = false, int from = 0) const;
  // Removes a non-fixed row; the grid keeps at least one non-fixed row (the last one
  // is emptied instead) and a current row.
  void RemoveRow(int row);

  // The current row, counted with the fixed row; FixedRows() when the grid has no
  // other row.
  int Row() const;
  void SetRow(int row);

  int ColWidth(int col) const;
  // Has no effect on the fill column, whose width follows the view.
  void SetColWidth(int col, int width);
  // Column `col` takes the width of the view that the other columns leave, inside the
  // vertical scroll bar, and follows it as the grid is resized; -1 for none (the
  // default). Where the other columns are wider than the view, a horizontal scroll bar
  // shows.
  void SetFillColumn(int col);
  void SetDefaultRowHeight(int height);

  // While updating, cell changes reach the view only at EndUpdate.
  void BeginUpdate();
  void EndUpdate();

 signals:
  // The current row changed, by the user (mouse or keys) or by the program (SetRow,
  // SetRows, RemoveRow...): a handler that must run for the user only checks why.
  void RowChanged();

 private:
  void SyncHeader();
  void EnsureCurrentRow();
  void ApplyFillColumn();

  StringGridModel* FModel = nullptr;
  int FFillColumn = -1;
};

}  // namespace platform
