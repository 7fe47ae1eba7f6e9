/*
 * Builds and tunes the Qt widgets that forms are made of. Factory functions create labels,
 * buttons, edit boxes and check boxes with an object name and a text, and helpers set fonts,
 * colours, hints, minimum widths, window flags, fixed sizes and the place on screen. Captions
 * given as C strings are read as UTF-8, names and hints as Latin-1, and TextOf hands an edit's
 * contents back through the code-page codec. FixSizeAtLeast depends on LayOutAnew to bring every
 * nested layout up to date before it reads the size hint. IgnoreEscape attaches a filter that is
 * the dialog's child, so the filter goes when the dialog goes.
 */
#include "platform/ui/FormParts.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/ui/Codec.h"
#include "platform/ui/WindowPlacement.h"

namespace platform {

namespace {

// Swallows the Cancel key sequence (Esc) when it reaches the watched dialog itself. Any other
// event, or any other object, goes on to the base filter unchanged.
class EscapeFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
      event->accept();
      // Returning true ends the event here, so QDialog's own key handling never sees Esc and does
      // not reject.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// A text changed since the last layout (a group's caption) leaves the layouts above its
// widget out of date until the event loop runs: each widget's layout is computed again,
// every descendant before its parent, so that the size hints are current.
void LayOutAnew(QWidget& widget) {
  const QList<QWidget*> parts = widget.findChildren<QWidget*>();
  // findChildren lists each widget before its own descendants, so walking the list backwards
  // reaches inner layouts before the layouts that hold them.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    if (QLayout* layout = (*part)->layout()) {
      // invalidate drops the cached size hints, and activate computes them at once instead of
      // waiting for a posted layout request.
      layout->invalidate();
      layout->activate();
    }
  }
  // The widget's own layout comes last, once all its descendants are current.
  if (QLayout* layout = widget.layout()) {
    layout->invalidate();
    layout->activate();
  }
}

}  // namespace

// Both take the same Latin-1 text, so a byte above 0x7F shows as its Latin-1 character.
void SetHint(QWidget* control, const char* hint) {
  control->setStatusTip(QString::fromLatin1(hint));
  control->setToolTip(QString::fromLatin1(hint));
}

void SetToolTip(QWidget* control, const char* tip) {
  // A null tip leaves any tool tip already set in place.
  if (tip != nullptr) control->setToolTip(QString::fromLatin1(tip));
}

void SetHeadingFont(QWidget* widget) {
  QFont font = widget->font();
  font.setBold(true);
  // For example, a 9 pt font becomes 14.4 pt.
  font.setPointSizeF(font.pointSizeF() * 1.6);
  widget->setFont(font);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text, so markup characters in the caption show literally.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* MakeHeading(QWidget* parent, const char* name, const char* text) {
  QLabel* label = MakeLabel(parent, name, text);
  SetHeadingFont(label);
  return label;
}

QLabel* SetBold(QLabel* label) {
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLabel* SetDarkRed(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::darkRed);
  label->setPalette(palette);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QPushButton* MakeImageButton(QWidget* parent, const char* name, const QIcon& image) {
  QPushButton* button = MakeButton(parent, name, "");
  button->setIcon(image);
  return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text) {
  // Named sets the object name and hands back the same pointer.
  return Named(new QLineEdit(QString::fromUtf8(text), parent), name);
}

// Characters the code page cannot store come back as "?".
std::string TextOf(const QLineEdit& edit) { return FromQt(edit.text()); }

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  // The stretch comes first, so it takes the spare room on the left and pushes the buttons to the
  // right end.
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

void FitCharacters(QLineEdit& edit, int count) {
  const QFontMetrics metrics = edit.fontMetrics();
  int widest = 0;
  // The widest advance among printable ASCII from '!' to '~'; the space is left out.
  for (char16_t c = u'!'; c <= u'~'; ++c) widest = std::max(widest, metrics.horizontalAdvance(c));
  // Beside its text the box keeps 2 px at either end (as QLineEdit lays out), its text
  // margins and its frame.
  constexpr int kTextMargin = 2;
  const QMargins text = edit.textMargins();
  const QMargins contents = edit.contentsMargins();
  // For example, with count 16, a widest advance of 8 px, zero text margins and zero contents
  // margins, this gives 16 × 8 + 4 = 132 px before the style's frame is added.
  const int textWidth = count * widest + 2 * kTextMargin + text.left() + text.right() +
                        contents.left() + contents.right();
  QStyleOptionFrame option;
  option.initFrom(&edit);
  // A frameless box asks for no frame width.
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  // The style adds its own frame and padding around the text width.
  const QSize needed = edit.style()->sizeFromContents(
      QStyle::CT_LineEdit, &option, QSize(textWidth, edit.sizeHint().height()), &edit);
  edit.setMinimumWidth(needed.width());
}

void GiveFixedBorder(QDialog& dialog) {
  // Of the old flags only the stays-on-top flag survives; every other flag is replaced.
  const Qt::WindowFlags kept = dialog.windowFlags() & Qt::WindowStaysOnTopHint;
  // Without CustomizeWindowHint a window system may add the buttons a flag leaves out.
  dialog.setWindowFlags(kept | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void FixSize(QDialog* dialog) {
  // The layout then pins the dialog to its size hint. The dialog must already have a layout.
  dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
  dialog->setSizeGripEnabled(false);
}

void FixSizeAtLeast(QWidget* widget, int minimumWidth, int minimumHeight) {
  LayOutAnew(*widget);
  // For example, a hint of 300×180 with a minimum of 320×150 gives a fixed size of 320×180.
  widget->setFixedSize(widget->sizeHint().expandedTo(QSize(minimumWidth, minimumHeight)));
}

void CentreOnDesktop(QWidget& window) {
  // Without a primary screen the window is not moved.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    CentreFrameIn(window, screen->availableGeometry());
}

// The filter is the dialog's child and is deleted along with it.
void IgnoreEscape(QDialog* dialog) { dialog->installEventFilter(new EscapeFilter(dialog)); }

}  // namespace platform
