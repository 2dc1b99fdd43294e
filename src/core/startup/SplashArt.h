#pragma once

#include <QImage>
#include <QSize>

namespace kv {

// The start-up picture, drawn by the program itself.
QImage splashPicture(const QSize& size);

} // namespace kv
