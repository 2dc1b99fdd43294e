#pragma once

#include <QImage>
#include <QString>

namespace kv::tools {

// The main window's default background, drawn here rather than taken from anywhere.
QImage drawBackground();

// A short till bell ("ka-ching"), synthesised as 16-bit mono PCM.
bool writeCashSound(const QString& path);

} // namespace kv::tools
