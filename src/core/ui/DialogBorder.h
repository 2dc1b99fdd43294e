#pragma once

class QWidget;

namespace kv {

// A fixed dialog border: title and close box only, no maximise or minimise box, and a size
// the user cannot drag, so that the window manager draws no resize handle under it. The
// window keeps, from its first showing, the size it was given or, without one, the size its
// layout asks for (and follows its layout from then on).
void useDialogBorder(QWidget& window);

} // namespace kv
