// Windows placed by their frames: the title bar and borders the window system puts
// around a window's client area. QWidget::move positions a window's frame, but only by
// the frame the window system has told: a window showing for the first time has none
// yet, and some systems then put its client area where the frame was meant to stand,
// one title bar off. Until its own frame is known, a window is placed by the frame of
// the window it belongs to (its parent's), which the system frames alike.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace platform {

// The frame around `window`'s client area: its own once the window system has told it,
// before that its owner's; none for a window of its own not shown yet.
QMargins FrameMargins(const QWidget& window);

// Moves `window` so that its frame's top left stands at `frameTopLeft`. For a window
// that shows now (call it from its show event) or is shown.
void PlaceFrame(QWidget& window, QPoint frameTopLeft);
// The same for an opener that places a window before showing it: done now as far as
// the frame is known, and again as the window next shows, when its frame or its
// owner's is.
void PlaceFrameWhenShown(QWidget& window, QPoint frameTopLeft);
// Moves `window` so that its frame is centred in `area`.
void CentreFrameIn(QWidget& window, const QRect& area);

}  // namespace platform
