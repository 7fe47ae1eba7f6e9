// The editor's own small images, drawn at run time: one icon per fixed tree node,
// one shared by the file nodes, and the images of the panes' image buttons.
#pragma once

#include <QIcon>

namespace quennet {

// Position 0 (root) to 7 (Install Files) as the tree orders its fixed nodes.
QIcon TreeNodeIcon(int position);
QIcon FileNodeIcon();

// NewFields: a sheet of fields with a small plus, so that the button that opens the
// new-field editor is told from the plain Add of a store button.
enum class TButtonImage { Add, Delete, Copy, Compare, Edit, Help, Open, Up, Down, NewFields };
QIcon ButtonImage(TButtonImage image);

}  // namespace quennet
