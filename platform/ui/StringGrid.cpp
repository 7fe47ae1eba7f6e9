/*
 * Keeps a grid's texts in GridRows, one byte string plus a span per cell, and shows them in a
 * QTableView through StringGridModel, whose optional fixed first row becomes the horizontal
 * header. StringGrid counts rows with the fixed row, so each call turns a grid row into a view row
 * by subtracting FFixedRows, and a view row back by adding it. StringGrid reads and writes the
 * model's public fields directly and wraps each change in the matching begin/end notification, or
 * in a reset. Between BeginUpdate and EndUpdate a single reset stays open, so changes only touch
 * the storage. CellDelegate paints the plain single-line cells itself and leaves the rest to the
 * style.
 */
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/Text.h"
#include "platform/ui/Codec.h"

namespace platform {

namespace {

// A cell of a megabyte would take seconds to lay out at every repaint; no column is
// wide enough to show more than this.
constexpr size_t kShownCellLength = 256;

// The least row height that shows a line of `font` whole. A cell centres a line of
// the font's height in its row; the code page's capitals with accents reach above the
// font's ascent (and some letters below its descent), so what reaches past either
// needs that room on both sides. One pixel above and below, as the style's cells keep.
int LeastRowHeight(const QFont& font) {
  const QString tallest = QStringLiteral(
      "\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE"
      "\u00CF\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6\u00D9\u00DA\u00DB\u00DC\u00DD\u0160\u017D"
      "\u0178gjpqy");
  const QFontMetricsF metrics(font);
  // The ink rectangle is measured from the baseline, so its top is negative above it and its
  // bottom positive below it.
  const QRectF ink = metrics.tightBoundingRect(tallest);
  // How far the ink reaches past the ascent or the descent, whichever is more, or 0. With ascent
  // 12 and ink top -14 it is 2.
  const qreal overhang =
      std::max({qreal(0), -ink.top() - metrics.ascent(), ink.bottom() - metrics.descent()});
  // For height 15.2 and overhang 2: ceil(16 + 4) + 2 gives 22.
  return static_cast<int>(std::ceil(std::ceil(metrics.height()) + 2 * overhang)) + 2;
}

// Longer cells show their first 256 bytes followed by an ellipsis character. The stored cell is
// not changed.
QString ShownText(std::string_view cell) {
  if (cell.size() <= kShownCellLength) return ToQt(cell);
  return ToQt(cell.substr(0, kShownCellLength)) + QChar(0x2026);
}

// Paints a cell as the style's item views do, from the style's own pieces (background,
// selection, focus frame), but draws a single line of text at once, elided once: the
// style lays each cell's text out three or four times over, which made painting a
// window of cells cost more than listing 50,000 rows. A text of several lines, or one
// laid out other than left to right and centred, is left to the style.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // initStyleOption fills in the text, font, features and alignment from the model. IsPlainLine
    // then decides on those.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!IsPlainLine(cell)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QWidget* widget = cell.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The clip, pen and font set below would otherwise carry over to the next cell painted.
    painter->save();
    painter->setClipRect(cell.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    DrawText(*painter, *style, cell);
    if (cell.state & QStyle::State_HasFocus) DrawFocus(*painter, *style, cell);
    painter->restore();
  }

 private:
  static bool IsPlainLine(const QStyleOptionViewItem& cell) {
    // Features must be exactly HasDisplay, so any other feature (an icon, a check, wrapping or
    // alternating colours) goes to the style.
    return cell.features == QStyleOptionViewItem::HasDisplay && cell.direction == Qt::LeftToRight &&
           cell.displayAlignment == (Qt::AlignLeft | Qt::AlignVCenter) &&
           !cell.text.contains(QChar::LineSeparator) && !cell.text.contains(QChar::LineFeed);
  }

  static QPalette::ColorGroup ColorGroup(const QStyleOptionViewItem& cell) {
    // A disabled state takes precedence over active. A cell of an inactive window uses the
    // Inactive group.
    if (!(cell.state & QStyle::State_Enabled)) return QPalette::Disabled;
    return cell.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
  }

  static void DrawText(QPainter& painter, const QStyle& style, const QStyleOptionViewItem& cell) {
    if (cell.text.isEmpty()) return;
    // One pixel more than the focus frame's margin on each side, so the text clears the frame.
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    const QRect box = cell.rect.adjusted(margin, 0, -margin, 0);
    const QFontMetricsF metrics(cell.font);
    // Eliding is done once, to the box width, with the cell's own elide mode.
    const QString shown = metrics.elidedText(cell.text, cell.textElideMode, box.width());
    const bool selected = cell.state & QStyle::State_Selected;
    painter.setPen(cell.palette.color(ColorGroup(cell),
                                      selected ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(cell.font);
    // Placed as the style places its text line, whose height is whole pixels, between
    // the box's top and bottom pixel rows.
    const qreal top = (box.top() + box.bottom() - std::ceil(metrics.height())) / 2;
    painter.drawText(QPointF(box.left(), top + metrics.ascent()), shown);
  }

  static void DrawFocus(QPainter& painter, const QStyle& style, const QStyleOptionViewItem& cell) {
    QStyleOptionFocusRect focus;
    // Copies only the base option fields (state, palette, widget) into the focus option.
    focus.QStyleOption::operator=(cell);
    focus.rect = style.subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, cell.widget);
    // Styles that draw focus frames only after keyboard navigation draw this one too.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const bool selected = cell.state & QStyle::State_Selected;
    focus.backgroundColor = cell.palette.color(
        cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
        selected ? QPalette::Highlight : QPalette::Window);
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, cell.widget);
  }
};

}  // namespace

// With tab-key navigation off, Tab goes to the widget focus chain and not to the next cell.
void UseGridKeys(QAbstractItemView& grid) { grid.setTabKeyNavigation(false); }

// ---- GridRows ----

GridRows::GridRows(int colCount) : FColCount(std::max(colCount, 1)) {}

int GridRows::RowCount() const {
  // Rounds up, so a partly filled last row counts. 7 spans at 3 columns make 3 rows.
  const size_t cols = static_cast<size_t>(FColCount);
  return static_cast<int>((FSpans.size() + cols - 1) / cols);
}

void GridRows::AddRow(std::initializer_list<std::string_view> cells) {
  int col = 0;
  // col keeps counting past FColCount, so surplus cells are skipped and the padding loop below
  // does not run.
  for (std::string_view cell : cells)
    if (col++ < FColCount) AddCell(cell);
  for (; col < FColCount; ++col) EndCell();
}

void GridRows::Reserve(size_t rows, size_t bytes) {
  // The spans needed are rows times columns, one per cell.
  FSpans.reserve(rows * static_cast<size_t>(FColCount));
  FBytes.reserve(bytes);
}

void GridRows::Clear() {
  FBytes.clear();
  FSpans.clear();
  FLive = 0;
  FCellBegin = 0;
}

GridRows::Span* GridRows::SpanAt(int col, int row) {
  // Returns null for any position outside the stored spans, including rows past the end.
  if (row < 0 || col < 0 || col >= FColCount) return nullptr;
  const size_t index =
      static_cast<size_t>(row) * static_cast<size_t>(FColCount) + static_cast<size_t>(col);
  return index < FSpans.size() ? &FSpans[index] : nullptr;
}

std::string_view GridRows::Cell(int col, int row) const {
  // SpanAt only looks the span up. The const_cast changes nothing.
  const Span* span = const_cast<GridRows*>(this)->SpanAt(col, row);
  if (span == nullptr) return {};
  return std::string_view(FBytes).substr(span->Begin, span->Size);
}

void GridRows::SetCell(int col, int row, std::string_view text) {
  Span* span = SpanAt(col, row);
  if (span == nullptr) return;
  // The old size leaves the live count before the new size is added.
  Forget(*span);
  FLive += text.size();
  // A text no longer than the old one overwrites it. The old tail bytes become garbage. "abc" set
  // to "ab" keeps its begin and has size 2.
  if (text.size() <= span->Size) {
    // In place; the text may be this very cell's (memmove copes).
    if (!text.empty()) std::memmove(FBytes.data() + span->Begin, text.data(), text.size());
    span->Size = text.size();
  } else {
    // append copes with a text inside these very bytes.
    span->Begin = FBytes.size();
    span->Size = text.size();
    FBytes.append(text);
    // Appended bytes belong to this cell, so the next cell being built must start after them.
    FCellBegin = FBytes.size();
  }
  CompactIfWasteful();
}

void GridRows::SetRowCount(int count) {
  const size_t size = static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(FColCount);
  // Shrinking to under half the spans, for example from 1000 to 10, recounts the 10 that remain
  // instead of subtracting 990. Growing skips both loops, and resize adds empty spans.
  if (size < FSpans.size() / 2) {
    // Most rows go (a grid emptied): the few that stay are counted instead.
    FLive = 0;
    for (size_t i = 0; i < size; ++i) FLive += FSpans[i].Size;
  } else {
    for (size_t i = size; i < FSpans.size(); ++i) Forget(FSpans[i]);
  }
  FSpans.resize(size);
  CompactIfWasteful();
}

void GridRows::SetColCount(int count) {
  count = std::max(count, 1);
  if (count == FColCount) return;
  const int rows = RowCount();
  Spans spans;
  spans.reserve(static_cast<size_t>(rows) * static_cast<size_t>(count));
  // Spans are rebuilt row by row at the new width. Positions missing from a partial last row
  // become empty spans.
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < count; ++col) {
      const Span* span = col < FColCount ? SpanAt(col, row) : nullptr;
      spans.push_back(span != nullptr ? *span : Span{});
    }
  // The bytes of dropped columns stay in FBytes as garbage until compaction.
  for (int row = 0; row < rows; ++row)
    for (int col = count; col < FColCount; ++col)
      if (const Span* span = SpanAt(col, row)) Forget(*span);
  FSpans = std::move(spans);
  FColCount = count;
  CompactIfWasteful();
}

void GridRows::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  const auto first = FSpans.begin() + static_cast<ptrdiff_t>(row) * FColCount;
  // Clamped because the last row may be partial.
  const auto last = std::min(first + FColCount, FSpans.end());
  for (auto span = first; span != last; ++span) Forget(*span);
  FSpans.erase(first, last);
  CompactIfWasteful();
}

void GridRows::ClearRow(int row) {
  // Each SetCell may compact the bytes on its own.
  for (int col = 0; col < FColCount; ++col) SetCell(col, row, {});
}

void GridRows::CompactIfWasteful() {
  // Unused counts the bytes before the cell being written that no span uses. With FCellBegin 1000
  // and FLive 400, 600 are unused and the 400 live bytes are copied together.
  const size_t unused = FCellBegin - FLive;
  if (unused <= FLive) return;
  std::string live;
  live.reserve(FLive);
  for (Span& span : FSpans) {
    const size_t begin = live.size();
    live.append(FBytes, span.Begin, span.Size);
    // Empty cells all point at 0, so no span points past the compacted bytes.
    span.Begin = span.Size == 0 ? 0 : begin;
  }
  FBytes.assign(live);
  FCellBegin = FBytes.size();
}

// The fixed row, when there is one, is the header and not a view row.
class StringGridModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::beginInsertRows;
  using QAbstractTableModel::beginRemoveRows;
  using QAbstractTableModel::beginResetModel;
  using QAbstractTableModel::endInsertRows;
  using QAbstractTableModel::endRemoveRows;
  using QAbstractTableModel::endResetModel;
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent) const override {
    // With 5 grid rows and a fixed row the view sees 4, the header taking row 0.
    return parent.isValid() ? 0 : FCells.RowCount() - FFixedRows;
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : FCells.ColCount();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    // View row r reads grid row r + FFixedRows.
    if (role == Qt::DisplayRole)
      return ShownText(FCells.Cell(index.column(), index.row() + FFixedRows));
    // The fixed column is painted with the button brush.
    if (role == Qt::BackgroundRole && index.column() < FFixedCols) return QPalette().button();
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Header texts come straight from grid row 0, without ShownText's cut.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && FFixedRows > 0)
      return ToQt(FCells.Cell(section, 0));
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // No edit flag is set, so cells are read-only in the view.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  void Reset(const std::function<void()>& change) {
    // BeginUpdate has already opened a reset, which EndUpdate closes. A second begin must not be
    // nested inside it.
    if (FUpdating) {
      change();
      return;
    }
    beginResetModel();
    change();
    endResetModel();
  }

  // An empty model starts with 5 columns and one row.
  GridRows FCells = Rows(5, 1);
  int FFixedRows = 0;
  int FFixedCols = 0;
  bool FUpdating = false;

 private:
  static GridRows Rows(int colCount, int rowCount) {
    GridRows rows(colCount);
    rows.SetRowCount(rowCount);
    return rows;
  }
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), FModel(new StringGridModel(this)) {
  setModel(FModel);
  setItemDelegate(new CellDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  UseGridKeys(*this);
  // Columns wider than the view (long texts in a narrow window) are reached by
  // scrolling rather than by a click that moves the first column out of sight.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWordWrap(false);
  verticalHeader()->hide();
  // Every row has the same height, so the default section size set below sizes them all.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The 16 is raised to what the font needs.
  SetDefaultRowHeight(16);
  SyncHeader();
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { emit RowChanged(); });
  // A reset gives every column of the header the default sizing again.
  connect(FModel, &QAbstractItemModel::modelReset, this, [this] { ApplyFillColumn(); });
}

StringGrid::~StringGrid() = default;

int StringGrid::ColCount() const { return FModel->FCells.ColCount(); }

// A reset clears the current index, so the current row is saved first and restored after.
void StringGrid::SetColCount(int count) {
  count = std::max(count, 1);
  if (count == ColCount()) return;
  const int row = Row();
  FModel->Reset([&] {
    FModel->FCells.SetColCount(count);
    // Keeps at least one column that is not fixed whenever the grid has two or more.
    FModel->FFixedCols = std::min(FModel->FFixedCols, count - 1);
  });
  SetRow(row);
}

int StringGrid::RowCount() const { return FModel->FCells.RowCount(); }

void StringGrid::SetRowCount(int count) {
  count = std::max(count, 1);
  const int oldCount = RowCount();
  if (count == oldCount) return;
  const int row = Row();
  // The reset left open by BeginUpdate covers the change, and EndUpdate sets the current row
  // again.
  if (FModel->FUpdating) {
    FModel->FCells.SetRowCount(count);
    return;
  }
  const int fixed = FModel->FFixedRows;
  if (count > oldCount) {
    // Growing from 3 rows to 5 with a fixed row inserts view rows 2 to 3.
    FModel->beginInsertRows({}, oldCount - fixed, count - fixed - 1);
    FModel->FCells.SetRowCount(count);
    FModel->endInsertRows();
  } else if (count - fixed <= 0) {
    FModel->Reset([&] { FModel->FCells.SetRowCount(count); });
  } else {
    FModel->beginRemoveRows({}, count - fixed, oldCount - fixed - 1);
    FModel->FCells.SetRowCount(count);
    FModel->endRemoveRows();
  }
  // Puts the saved row back, clamped to the new count. A fixed row alone leaves no current row.
  SetRow(std::min(row, count - 1));
}

int StringGrid::FixedRows() const { return FModel->FFixedRows; }

void StringGrid::SetFixedRows(int count) {
  // Only 0 or 1 fixed rows are kept. A change shifts every view row by one, hence the reset.
  count = std::clamp(count, 0, 1);
  if (count == FModel->FFixedRows) return;
  FModel->Reset([&] { FModel->FFixedRows = count; });
  SyncHeader();
  EnsureCurrentRow();
}

int StringGrid::FixedCols() const { return FModel->FFixedCols; }

void StringGrid::SetFixedCols(int count) {
  // With a single column the count is forced to 0.
  count = std::clamp(count, 0, std::min(1, ColCount() - 1));
  if (count == FModel->FFixedCols) return;
  // Only the background role from data() changes, so a repaint is enough.
  FModel->FFixedCols = count;
  viewport()->update();
}

std::string_view StringGrid::Cell(int col, int row) const { return FModel->FCells.Cell(col, row); }

void StringGrid::SetCell(int col, int row, std::string_view text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
  FModel->FCells.SetCell(col, row, text);
  if (FModel->FUpdating) return;
  // A cell of the fixed row is header text, so it is announced as a header change.
  if (row < FModel->FFixedRows) {
    emit FModel->headerDataChanged(Qt::Horizontal, col, col);
  } else {
    QModelIndex index = FModel->index(row - FModel->FFixedRows, col);
    emit FModel->dataChanged(index, index);
  }
}

void StringGrid::SetRows(GridRows rows) {
  // Rows are repacked to the grid's width. A partial last row is padded with empty cells by the
  // row-count resize.
  rows.SetColCount(ColCount());
  rows.SetRowCount(std::max(rows.RowCount(), 1));
  // After the swap the grid's old cells sit in `rows` and are freed when it goes out of scope.
  FModel->Reset([&] { std::swap(FModel->FCells, rows); });
  EnsureCurrentRow();
}

void StringGrid::SetRows(const std::vector<std::vector<std::string>>& rows) {
  GridRows packed(ColCount());
  for (const std::vector<std::string>& row : rows) {
    // Missing cells are empty and surplus ones are dropped.
    for (int col = 0; col < packed.ColCount(); ++col)
      packed.AddCell(static_cast<size_t>(col) < row.size() ? row[static_cast<size_t>(col)] : "");
  }
  SetRows(std::move(packed));
}

GridRows StringGrid::TakeRows() {
  GridRows rows(ColCount());
  FModel->Reset([&] {
    // The grid is left with an empty GridRows of its width, then given its one row.
    std::swap(rows, FModel->FCells);
    FModel->FCells.SetRowCount(1);
  });
  EnsureCurrentRow();
  // The taken rows are emptied, keeping their buffers for the caller to refill.
  rows.Clear();
  return rows;
}

int StringGrid::FindRow(int col, std::string_view text, bool ignoreCase, int from) const {
  // The search starts no earlier than the first non-fixed row, so the header text never matches.
  for (int row = std::max(from, FixedRows()); row < RowCount(); ++row) {
    const std::string_view cell = Cell(col, row);
    if (ignoreCase ? platform::SameTextAscii(cell, text) : cell == text) return row;
  }
  return -1;
}

void StringGrid::RemoveRow(int row) {
  const int fixed = FModel->FFixedRows;
  if (row < fixed || row >= RowCount()) return;
  // The only non-fixed row is emptied, not removed, so the view keeps a row to be current.
  if (RowCount() - fixed == 1) {
    FModel->Reset([&] { FModel->FCells.ClearRow(row); });
    EnsureCurrentRow();
    return;
  }
  const int current = Row();
  FModel->beginRemoveRows({}, row - fixed, row - fixed);
  FModel->FCells.RemoveRow(row);
  FModel->endRemoveRows();
  // The current row is restored, clamped to the shorter grid.
  SetRow(std::min(current, RowCount() - 1));
}

int StringGrid::Row() const {
  QModelIndex current = currentIndex();
  // With no current index the first non-fixed row is reported, even when no such row exists.
  if (!current.isValid()) return FModel->FFixedRows;
  return current.row() + FModel->FFixedRows;
}

void StringGrid::SetRow(int row) {
  const int viewRow = row - FModel->FFixedRows;
  // Grid rows outside the view rows, the fixed row included, are ignored.
  if (viewRow < 0 || viewRow >= FModel->rowCount({})) return;
  QModelIndex index = FModel->index(viewRow, 0);
  // Selects the whole row, and currentRowChanged then emits RowChanged.
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

int StringGrid::ColWidth(int col) const { return columnWidth(col); }
void StringGrid::SetColWidth(int col, int width) { setColumnWidth(col, std::max(width, 0)); }

void StringGrid::SetFillColumn(int col) {
  FFillColumn = col;
  ApplyFillColumn();
}

// Connected to modelReset as well, since a reset gives the header its default sizing again. -1
// matches no column.
void StringGrid::ApplyFillColumn() {
  QHeaderView& header = *horizontalHeader();
  for (int col = 0; col < header.count(); ++col) {
    header.setSectionResizeMode(
        col, col == FFillColumn ? QHeaderView::Stretch : QHeaderView::Interactive);
  }
}

// Never lower than the font needs, so that accents on capitals are not clipped.
void StringGrid::SetDefaultRowHeight(int height) {
  // Lowers the header's minimum, so that a small default height is not raised to the style's
  // minimum section size.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(std::max(height, LeastRowHeight(font())));
}

void StringGrid::BeginUpdate() {
  // Calls are not counted: the first EndUpdate closes the update.
  if (FModel->FUpdating) return;
  FModel->beginResetModel();
  FModel->FUpdating = true;
}

void StringGrid::EndUpdate() {
  if (!FModel->FUpdating) return;
  FModel->FUpdating = false;
  // Notifies the view once, for every change made while updating.
  FModel->endResetModel();
  SyncHeader();
  EnsureCurrentRow();
}

void StringGrid::SyncHeader() { horizontalHeader()->setVisible(FModel->FFixedRows > 0); }

void StringGrid::EnsureCurrentRow() {
  // A reset leaves no current index, so the first non-fixed row becomes current. SetRow ignores
  // the call when there is none.
  if (!currentIndex().isValid()) SetRow(FModel->FFixedRows);
}

}  // namespace platform
