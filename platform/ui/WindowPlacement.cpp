#include "platform/ui/WindowPlacement.h"

#include <QEvent>
#include <QWidget>
#include <optional>

namespace platform {

namespace {

// What the window system has told of the window's frame; none yet for a window never
// shown.
QMargins KnownFrame(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The frame position a window is to take when it next shows.
class TFramePlacement : public QObject {
 public:
  explicit TFramePlacement(QWidget& window) : QObject(&window), FWindow(window) {
    window.installEventFilter(this);
  }
  void Place(QPoint frameTopLeft) { FFrameTopLeft = frameTopLeft; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The program's show only: a window restored by the window system stays where it is.
    if (watched == &FWindow && event->type() == QEvent::Show && !event->spontaneous() &&
        FFrameTopLeft) {
      PlaceFrame(FWindow, *FFrameTopLeft);
      FFrameTopLeft.reset();
    }
    return false;
  }

 private:
  QWidget& FWindow;
  std::optional<QPoint> FFrameTopLeft;
};

}  // namespace

QMargins FrameMargins(const QWidget& window) {
  const QMargins own = KnownFrame(window);
  if (!own.isNull() || !window.parentWidget()) return own;
  return KnownFrame(*window.parentWidget()->window());
}

void PlaceFrame(QWidget& window, QPoint frameTopLeft) {
  // A window not made yet keeps the position for its frame until the window system
  // frames it (and a window of its own has nothing better).
  if (!window.testAttribute(Qt::WA_WState_Created)) {
    window.move(frameTopLeft);
    return;
  }
  // move() puts the client area inside the frame it knows; the rest of the frame to
  // stand in for is added here.
  const QMargins known = KnownFrame(window);
  const QMargins frame = FrameMargins(window);
  window.move(frameTopLeft + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

void PlaceFrameWhenShown(QWidget& window, QPoint frameTopLeft) {
  PlaceFrame(window, frameTopLeft);
  if (window.isVisible()) return;
  TFramePlacement* placement = nullptr;
  for (QObject* child : window.children())
    if (auto* own = dynamic_cast<TFramePlacement*>(child)) placement = own;
  if (!placement) placement = new TFramePlacement(window);
  placement->Place(frameTopLeft);
}

void CentreFrameIn(QWidget& window, const QRect& area) {
  const QMargins frame = FrameMargins(window);
  const QSize size = window.size().grownBy(frame);
  PlaceFrame(window, area.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace platform
